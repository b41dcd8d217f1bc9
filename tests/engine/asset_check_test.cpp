/*
 * Tests the checksum first and then the asset checks that rely on it. crc32 is held against known
 * sums and a slow bit-by-bit reference; after that manifestLine() uses it to write the lists that
 * verifyAssets and verifyAssetsInMemory read. The cases spoil one file at a time and expect an
 * AssetError that names it, beside an unspoiled case that must pass.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/asset_check.h"
#include "platform/engine/asset_store.h"
#include "platform/engine/crc32.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using kel::test::TempDir;
using kel::test::writeBytes;

TEST(Crc32, IsTheChecksumOfZlibAndPng) {
    const std::string check = "123456789";
    // The standard check value of CRC-32, taken over the digits 1 to 9.
    EXPECT_EQ(kel::crc32(check.data(), check.size()), 0xCBF43926u);
    EXPECT_EQ(kel::crc32("", 0), 0u);
    // Taken in pieces of any length, the bytes give the same sum.
    const std::string text = "The quick brown fox jumps over the lazy dog, twice: the quick brown fox.";
    // A cut at 0 makes the first piece empty: its sum is 0, and going on from 0 must equal
    // starting afresh.
    for (std::size_t cut : {std::size_t{0}, std::size_t{1}, std::size_t{7}, std::size_t{8}, std::size_t{33}}) {
        const std::uint32_t first = kel::crc32(text.data(), cut);
        EXPECT_EQ(kel::crc32(text.data() + cut, text.size() - cut, first), kel::crc32(text.data(), text.size())) << cut;
    }
    EXPECT_EQ(kel::crc32(text.data(), text.size()), 0x2D02EE92u);
}

// Long runs of bytes are summed 64 and 16 at a time where the processor can: every
// length around those steps, from every alignment and going on from any sum, gives the
// sum of the plain bit-by-bit definition.
TEST(Crc32, LongRunsGiveTheSumBitByBit) {
    // The reference takes each byte low bit first with the reflected CRC-32 polynomial. The sum is
    // inverted on the way in and again on the way out, so a returned sum can be passed back as crc
    // to go on from it.
    const auto bitByBit = [](const unsigned char* p, std::size_t size, std::uint32_t crc) {
        crc = ~crc;
        for (std::size_t i = 0; i < size; ++i) {
            crc ^= p[i];
            for (int k = 0; k < 8; ++k) crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
        }
        return ~crc;
    };
    // Large enough for the furthest read below: start 15 plus 1084 bytes ends at 1099.
    std::vector<unsigned char> bytes(1100);
    std::uint32_t seed = 12345;
    // The top byte is used because the low bits of such a generator repeat after short periods.
    // The seed is fixed, so each run sees the same bytes.
    for (unsigned char& b : bytes) b = static_cast<unsigned char>((seed = seed * 1103515245u + 12345u) >> 24);
    for (std::size_t from = 0; from < 16; from += 5)
        for (std::size_t size : {15, 16, 63, 64, 65, 79, 80, 127, 128, 129, 200, 1024, 1084})
            for (std::uint32_t before : {0u, 0xFFFFFFFFu, 0x1234ABCDu})
                EXPECT_EQ(kel::crc32(bytes.data() + from, size, before), bitByBit(bytes.data() + from, size, before))
                    << "from " << from << ", " << size << " bytes, going on from " << before;
    // Zero bytes still change the sum, because the register starts from all ones, so these runs
    // are not a trivial case.
    const std::vector<unsigned char> zeros(4096, 0), ones(4096, 0xFF);
    EXPECT_EQ(kel::crc32(zeros.data(), zeros.size()), bitByBit(zeros.data(), zeros.size(), 0));
    EXPECT_EQ(kel::crc32(ones.data(), ones.size()), bitByBit(ones.data(), ones.size(), 0));
}

// A line holds the size, eight hex digits and the name: the bytes 123456789 stored as a.txt give
// "9 cbf43926 a.txt".
std::string manifestLine(const std::string& name, const std::string& bytes) {
    // Eight digits and the closing zero. The %08x below keeps leading zeros; a sum of seven digits
    // would make a damaged list, as a later test shows.
    char crc[9];
    std::snprintf(crc, sizeof crc, "%08x", kel::crc32(bytes.data(), bytes.size()));
    return std::to_string(bytes.size()) + " " + crc + " " + name + "\n";
}

TEST(AssetCheck, EveryListedFileMustHaveItsSizeAndChecksum) {
    const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + std::string(200, 'p');
    const std::string wav = "RIFF\x10\0\0\0WAVEfmt " + std::string(100, 'w');
    std::string damaged = png;
    // Turns one p into P at byte 150, well past the eight signature bytes. The size stays the
    // same, so only the checksum can tell.
    damaged[150] ^= 0x20;  // the signature is whole, the body is not
    const struct {
        const char* what;
        std::function<void(const std::string& file)> spoil;  // nothing spoiled when empty
    } cases[] = {
        {"whole files pass", {}},
        {"a damaged body", [&](const std::string& f) { writeBytes(f, damaged); }},
        {"a file cut short", [&](const std::string& f) { writeBytes(f, png.substr(0, 100)); }},
        {"a file that grew", [&](const std::string& f) { writeBytes(f, png + "x"); }},
        {"a missing file", [](const std::string& f) { fs::remove(f); }},
        {"an empty file", [](const std::string& f) { writeBytes(f, ""); }},
        {"a folder", [](const std::string& f) { fs::remove(f), fs::create_directory(f); }},
        {"a FIFO", [](const std::string& f) { fs::remove(f), ::mkfifo(f.c_str(), 0644); }},
    };
    // The FIFO case would hang if the check simply opened whatever is listed, since a blocking
    // open for reading waits for a writer.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh folder for each case, so nothing spoiled carries over to the next.
        TempDir dir{"assets"};
        const std::string picture = dir.path + "/imagepuzzle/city_3.webp";
        writeBytes(picture, png);
        writeBytes(dir.path + "/win.wav", wav);
        // Written from the whole bytes before anything is spoiled, so the list describes the files
        // as they should be.
        writeBytes(dir.path + "/manifest.txt", manifestLine("win.wav", wav) + manifestLine("imagepuzzle/city_3.webp", png));
        // An empty std::function tests as false, which marks the case that must pass.
        if (!c.spoil) {
            EXPECT_NO_THROW(kel::verifyAssets(dir.path));
            continue;
        }
        c.spoil(picture);
        try {
            kel::verifyAssets(dir.path);
            ADD_FAILURE() << "passed";
        } catch (const kel::AssetError& e) {
            // win.wav is whole in every case, so the message has to give the path of the picture.
            EXPECT_NE(std::string(e.what()).find(picture), std::string::npos) << e.what();
        }
    }
}

TEST(AssetCheck, ADamagedListIsAnError) {
    // Each list breaks the form of a line in its own way, such as seven digits in place of eight,
    // a size that is no number, or a second name.
    for (const std::string list : {"menu.png\n", "12 zz 0000000g menu.png\n", "12 0000000 menu.png\n",
                                   "x 00000000 menu.png\n", "12 00000000\n", "12 00000000 a.png b.png\n"}) {
        SCOPED_TRACE(list);
        TempDir dir{"assets"};
        writeBytes(dir.path + "/menu.png", std::string(12, 'm'));
        writeBytes(dir.path + "/manifest.txt", list);
        EXPECT_THROW(kel::verifyAssets(dir.path), kel::AssetError);
    }
    // A folder with no manifest at all is an error too, not an empty list that passes.
    TempDir none{"assets"};
    EXPECT_THROW(kel::verifyAssets(none.path), kel::AssetError);
}

// Files held in memory (as a page holds those it was sent) pass the same check: each
// wanted one at hand with its size and checksum; the others need not be there.
TEST(AssetCheck, FilesInMemoryMustHaveTheirSizeAndChecksum) {
    const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + std::string(300, 'p');
    const std::string wav = "RIFF" + std::string(40, 'w');
    std::string damaged = png;
    damaged[200] ^= 0x01;
    // menu.png is listed but held in none of the cases, so the passing case passes only because
    // the wanted filter leaves it out.
    const std::string list = manifestLine("win.wav", wav) + manifestLine("puzzle15/table.png", png) +
                             manifestLine("menu.png", "not at hand and not wanted");
    const struct {
        const char* what;
        std::map<std::string, std::string> held;
        bool passes;
    } cases[] = {
        {"whole files pass", {{"win.wav", wav}, {"puzzle15/table.png", png}}, true},
        {"a damaged body", {{"win.wav", wav}, {"puzzle15/table.png", damaged}}, false},
        {"a file cut short", {{"win.wav", wav}, {"puzzle15/table.png", png.substr(0, 100)}}, false},
        {"a file that grew", {{"win.wav", wav}, {"puzzle15/table.png", png + "x"}}, false},
        {"a missing file", {{"win.wav", wav}}, false},
    };
    const auto wanted = [](std::string_view name) { return name != "menu.png"; };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Gives -1 for a name not held and otherwise the full size, even when that exceeds the
        // capacity. The bytes are copied only when they fit, so a file that grew shows by its size
        // and nothing is written past the buffer.
        const kel::AssetBytesReader read = [&](std::string_view name, unsigned char* into, std::size_t capacity) {
            const auto it = c.held.find(std::string(name));
            if (it == c.held.end()) return std::int64_t{-1};
            if (it->second.size() <= capacity) std::memcpy(into, it->second.data(), it->second.size());
            return static_cast<std::int64_t>(it->second.size());
        };
        try {
            kel::verifyAssetsInMemory(list, "/assets", wanted, read);
            // Reached only when nothing was thrown, so it fails for a case that should have been
            // refused.
            EXPECT_TRUE(c.passes) << "passed";
        } catch (const kel::AssetError& e) {
            EXPECT_FALSE(c.passes) << e.what();
            // The folder given to the call is only put before the name in the message; the bytes
            // come from the reader.
            EXPECT_NE(std::string(e.what()).find("/assets/puzzle15/table.png"), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(kel::verifyAssetsInMemory("12 zz menu.png\n", "/assets", {}, [](auto, auto, auto) { return 0; }),
                 kel::AssetError);
}

}  // namespace
