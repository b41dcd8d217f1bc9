/*
 * Builds the first bytes of WebP files in memory, writes them to a temporary path and checks that
 * the size read back is right or is refused. One helper adds the container header, and two others
 * pack a width and height for the lossless and extended kinds. No picture data follows the
 * headers, so the size has to come from those bytes alone.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/picture_file.h"
#include "tests/support/temp_dir.h"

namespace kel {
namespace {

using test::TempDir;
using test::writeBytes;

// The start of a WebP file: the RIFF header, then a chunk of KIND with its data.
std::string webpHead(const std::string& kind, const std::string& data) {
    // The lengths are given because the literals contain zero bytes, at which a plain conversion
    // would stop. With a four-letter kind the chunk's data begins at byte 20.
    return std::string("RIFF\x40\0\0\0WEBP", 12) + kind + std::string("\x20\0\0\0", 4) + data;
}

// Lossless: the signature byte, then width - 1 and height - 1 in 14 bits each, low bits first.
std::string lossless(unsigned w, unsigned h) {
    // The shift binds tighter than the or, so the height lands above the 14 bits of width. A side
    // of 16384 is stored as 16383, the largest value that fits.
    const unsigned bits = (w - 1) | (h - 1) << 14;
    return webpHead("VP8L", std::string{'\x2f', static_cast<char>(bits), static_cast<char>(bits >> 8),
                                        static_cast<char>(bits >> 16), static_cast<char>(bits >> 24)});
}

// Extended: flags and three reserved bytes, then width - 1 and height - 1 in 24 bits each.
std::string extended(unsigned w, unsigned h) {
    std::string data(4, '\0');
    // For 840 the stored value is 839, written as the bytes 0x47, 0x03, 0x00. The whole head is 30
    // bytes, so cutting it to 29 loses the last byte of the height.
    for (unsigned v : {w - 1, h - 1})
        for (int i = 0; i < 3; ++i) data += static_cast<char>(v >> (8 * i));
    return webpHead("VP8X", data);
}

TEST(PictureFile, TheSizeComesFromTheHeaderOrNotAtAll) {
    const struct {
        const char* what;
        std::string bytes;
        int w, h;  // 0: no size
    } cases[] = {
        {"lossless 1080x1920", lossless(1080, 1920), 1080, 1920},
        {"lossless 1x1", lossless(1, 1), 1, 1},
        {"lossless 16384x16384", lossless(16384, 16384), 16384, 16384},
        {"extended 840x840", extended(840, 840), 840, 840},
        {"extended 32768 wide", extended(32768, 2), 32768, 2},
        {"extended over 32768 wide", extended(32769, 2), 0, 0},
        {"lossless without its signature byte", [] { auto b = lossless(8, 8); b[20] = 0; return b; }(), 0, 0},
        {"lossy", webpHead("VP8 ", std::string(10, '\x01')), 0, 0},
        {"not RIFF", [] { auto b = lossless(8, 8); b[0] = 'X'; return b; }(), 0, 0},
        {"RIFF but not WebP", [] { auto b = lossless(8, 8); b[8] = 'A'; return b; }(), 0, 0},
        {"lossless cut short", lossless(8, 8).substr(0, 24), 0, 0},
        {"extended cut short", extended(8, 8).substr(0, 29), 0, 0},
        {"a PNG", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x08\0\0\0\x08\x08\x06\0\0\0", 29) + "x", 0, 0},
        {"empty", "", 0, 0},
    };
    TempDir dir{"picture"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.path + "/p.webp";
        writeBytes(path, c.bytes);
        const auto size = pictureFileSize(path);
        if (c.w == 0) {
            EXPECT_FALSE(size.has_value());
            continue;
        }
        // Stops the test here when there is no size, since the lines below read through the
        // optional.
        ASSERT_TRUE(size.has_value());
        EXPECT_EQ(size->first, c.w);
        EXPECT_EQ(size->second, c.h);
    }
    EXPECT_FALSE(pictureFileSize(dir.path + "/missing.webp").has_value());
}

}  // namespace
}  // namespace kel
