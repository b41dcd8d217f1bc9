#include "platform/engine/webp_parts.h"

#include <algorithm>
#include <cstring>

namespace kel {

namespace {

std::uint32_t little(const std::uint8_t* p, int bytes) {
    std::uint32_t n = 0;
    for (int i = bytes - 1; i >= 0; --i) n = n << 8 | p[i];
    return n;
}

constexpr std::uint8_t kAnimationFlag = 0x02;   // in the VP8X chunk's flags
constexpr std::uint8_t kDoNotBlendFlag = 0x02;  // in an ANMF chunk's flags

}  // namespace

std::vector<WebpPart> webpParts(const std::uint8_t* data, std::size_t size, int width, int height) {
    // "RIFF", the size of what follows, "WEBP", then chunks: a kind, a size, the data
    // padded to an even length.
    if (size < 20 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WEBP", 4) != 0) return {};
    const std::size_t end = std::min<std::size_t>(size, 8 + std::size_t{little(data + 4, 4)});
    const bool extended = std::memcmp(data + 12, "VP8X", 4) == 0 && little(data + 16, 4) >= 10 && size >= 30;
    if (!extended || (data[20] & kAnimationFlag) == 0) return {{0, height, data, size}};
    if (static_cast<int>(little(data + 24, 3)) + 1 != width || static_cast<int>(little(data + 27, 3)) + 1 != height)
        return {};
    std::vector<WebpPart> parts;
    int nextRow = 0;
    for (std::size_t at = 12; at + 8 <= end;) {
        const std::size_t length = little(data + at + 4, 4), body = at + 8;
        if (length > end - body) return {};
        if (std::memcmp(data + at, "ANMF", 4) == 0) {
            // Its place and size (x and y halved, width and height less one), its
            // time, its flags, then the frame's own chunks.
            if (length < 16 + 8) return {};
            const std::uint8_t* frame = data + body;
            const int x = 2 * static_cast<int>(little(frame, 3)), y = 2 * static_cast<int>(little(frame + 3, 3));
            const int w = static_cast<int>(little(frame + 6, 3)) + 1, h = static_cast<int>(little(frame + 9, 3)) + 1;
            if (x != 0 || y != nextRow || w != width || h > height - y || (frame[15] & kDoNotBlendFlag) == 0) return {};
            parts.push_back({y, h, frame + 16, length - 16});
            nextRow += h;
        }
        at = body + length + (length & 1);
    }
    if (nextRow != height) return {};
    return parts;
}

}  // namespace kel
