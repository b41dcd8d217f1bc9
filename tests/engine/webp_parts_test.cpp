/*
 * Builds small WebP files in memory and checks how webpParts() splits them. A still picture
 * becomes one part that spans the file, an animation whose frames tile the canvas in full-width
 * bands becomes one part per band, and other layouts give an empty list. The image data is plain
 * text, so the split has to work from the container alone, without decoding.
 */
#include "platform/engine/webp_parts.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace kel {
namespace {

// Writes the low byte first: little(9, 3) gives the bytes 9, 0, 0.
std::string little(std::uint32_t v, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += static_cast<char>(v >> (8 * i));
    return out;
}

// The size field holds the length without padding, while data of odd length gets one zero byte
// after it. "odd" makes 4 + 4 + 3 + 1 = 12 bytes with a size field of 3.
std::string chunk(const std::string& kind, const std::string& data) {
    return kind + little(static_cast<std::uint32_t>(data.size()), 4) + data + std::string(data.size() % 2, '\0');
}

// A band in pixels. Keep x and y even, because the file stores them halved.
struct Frame {
    int x = 0, y = 0, w = 0, h = 0;
    bool blend = false;
    std::string data = chunk("VP8L", "band");
};

// An animated WebP file of a w × h canvas with the given frames (flags: animation).
std::string animated(int w, int h, const std::vector<Frame>& frames) {
    // Width and height are stored less one. The explicit length 4 is needed because the literal
    // contains zero bytes, at which it would otherwise end.
    std::string body = chunk("VP8X", std::string("\x02\0\0\0", 4) + little(w - 1, 3) + little(h - 1, 3)) +
                       chunk("ANIM", std::string(6, '\0'));
    // Offsets are stored halved and sizes less one, so y 4 and height 2 become 2 and 1. The flag
    // value 2 means that the frame replaces what is under it instead of blending.
    for (const Frame& f : frames)
        body += chunk("ANMF", little(f.x / 2, 3) + little(f.y / 2, 3) + little(f.w - 1, 3) + little(f.h - 1, 3) +
                                  little(0, 3) + static_cast<char>(f.blend ? 0 : 2) + f.data);
    // The RIFF size counts the WEBP tag and the body, but not the eight bytes before them.
    return "RIFF" + little(static_cast<std::uint32_t>(4 + body.size()), 4) + "WEBP" + body;
}

std::vector<WebpPart> parts(const std::string& file, int w, int h) {
    return webpParts(reinterpret_cast<const std::uint8_t*>(file.data()), file.size(), w, h);
}

TEST(WebpParts, AStillPictureIsOnePartTheWholeFile) {
    const std::string file = "RIFF" + little(4 + 14, 4) + "WEBP" + chunk("VP8L", "\x2f pixels");
    const auto found = parts(file, 10, 8);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].y, 0);
    EXPECT_EQ(found[0].height, 8);
    EXPECT_EQ(found[0].size, file.size());
    EXPECT_TRUE(parts("RIFF....WEBX" + chunk("VP8L", "x"), 10, 8).empty());
}

TEST(WebpParts, BandsAreFoundTopDownWithTheirOwnChunks) {
    const std::string file = animated(10, 8, {{0, 0, 10, 4}, {0, 4, 10, 2, false, chunk("VP8L", "odd")}, {0, 6, 10, 2}});
    const auto found = parts(file, 10, 8);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[1].y, 4);
    EXPECT_EQ(found[1].height, 2);
    // The part includes the chunk's header and its padding byte: 12 bytes for three bytes of data.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(found[1].data), found[1].size), chunk("VP8L", "odd"));
    EXPECT_EQ(found[2].y, 6);
}

TEST(WebpParts, FramesThatDoNotTileThePictureInBandsGiveNothing) {
    // The cases are read as a 10 × 8 picture, and a valid tiling starts at row 0 and ends at row
    // 8. The last file is 116 bytes long with its second frame starting at byte 80, so the cut at
    // 100 falls inside that frame.
    const struct {
        const char* what;
        std::string file;
    } cases[] = {
        {"a gap between bands", animated(10, 8, {{0, 0, 10, 2}, {0, 4, 10, 4}})},
        {"bands overlapping", animated(10, 8, {{0, 0, 10, 6}, {0, 4, 10, 4}})},
        {"not the whole width", animated(10, 8, {{0, 0, 8, 8}})},
        {"not at the left edge", animated(10, 8, {{2, 0, 8, 8}})},
        {"blended with what is under it", animated(10, 8, {{0, 0, 10, 8, true}})},
        {"rows left over", animated(10, 8, {{0, 0, 10, 6}})},
        {"past the bottom", animated(10, 8, {{0, 0, 10, 6}, {0, 6, 10, 4}})},
        {"another canvas", animated(10, 9, {{0, 0, 10, 8}})},
        {"no frames", animated(10, 8, {})},
        {"cut short", animated(10, 8, {{0, 0, 10, 4}, {0, 4, 10, 4}}).substr(0, 100)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(parts(c.file, 10, 8).empty());
    }
}

}  // namespace
}  // namespace kel
