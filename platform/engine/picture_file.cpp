#include "platform/engine/picture_file.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace kel {

namespace {

// The first bytes of a WebP file ("RIFF" size "WEBP", then the first chunk's kind, size
// and data): how many were read, 0 when the file cannot be read or is not WebP.
template <std::size_t N>
std::size_t readWebpHead(const std::string& path, unsigned char (&head)[N]) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return 0;
    const std::size_t got = std::fread(head, 1, N, file);
    std::fclose(file);
    if (got < 12 || std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WEBP", 4) != 0) return 0;
    return got;
}

}  // namespace

std::optional<std::pair<int, int>> pictureFileSize(const std::string& path) {
    unsigned char head[30];
    const std::size_t got = readWebpHead(path, head);
    if (got < 25) return std::nullopt;
    const auto bytes = [&](int at, int count) {
        std::uint32_t n = 0;
        for (int i = count - 1; i >= 0; --i) n = n << 8 | head[at + i];
        return n;
    };
    std::uint32_t w = 0, h = 0;
    if (std::memcmp(head + 12, "VP8L", 4) == 0 && head[20] == 0x2f) {
        // Lossless: 14 bits of width - 1, then 14 of height - 1.
        const std::uint32_t bits = bytes(21, 4);
        w = (bits & 0x3fff) + 1;
        h = (bits >> 14 & 0x3fff) + 1;
    } else if (got == sizeof head && std::memcmp(head + 12, "VP8X", 4) == 0) {
        // Extended: 24 bits each of canvas width - 1 and height - 1.
        w = bytes(24, 3) + 1;
        h = bytes(27, 3) + 1;
    } else {
        return std::nullopt;
    }
    if (w > 1u << 15 || h > 1u << 15) return std::nullopt;
    return std::pair<int, int>(static_cast<int>(w), static_cast<int>(h));
}

bool pictureFileInBands(const std::string& path) {
    // An extended header whose flags hold the animation bit.
    unsigned char head[21];
    return readWebpHead(path, head) == sizeof head && std::memcmp(head + 12, "VP8X", 4) == 0 && (head[20] & 0x02) != 0;
}

}  // namespace kel
