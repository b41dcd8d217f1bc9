#include "platform/sdl/sampled_sprite.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace kel {

namespace {

constexpr double kSubPixels = 16;
constexpr std::uint32_t kPairs = 0x00ff00ffu;  // red and blue, or green and alpha, 16 bits apart

// Two channels of each of two pixels weighed across: `weight` of `b` out of 256.
inline std::uint32_t across(std::uint32_t a, std::uint32_t b, std::uint32_t weight) {
    return a * (256 - weight) + b * weight;
}

// Two channels 16 bits apart put 32 bits apart, to be weighed down without overflow: out
// of 65536 parts of a level.
inline std::uint64_t spread(std::uint32_t pairs) {
    return (pairs & 0xffffu) | (std::uint64_t{pairs >> 16} << 32);
}

// A channel out of 65536 parts of a level, times a tint out of 255.
inline std::uint32_t tinted(std::uint32_t v, std::uint32_t tint) { return tint == 255 ? v : (v * tint + 127) / 255; }

inline std::uint32_t level(std::uint32_t v) { return (v + 32768) >> 16; }

// A channel `s` (65536 parts of a level) over `d` (a level), with an alpha of `a` levels.
inline std::uint32_t over(std::uint32_t s, std::uint32_t d, std::uint32_t a) {
    return (s * a + (d << 16) * (255 - a) + 255u * 32768u) / (255u * 65536u);
}

}  // namespace

std::vector<SampledDrawing::Tap> SampledDrawing::taps(float start, float length, int sourceStart, int sourceLength,
                                                      int pictureLength, bool flip, bool tiesToEnd, int withinStart,
                                                      int withinLength, int& from) {
    std::vector<Tap> out;
    // The GPU places edges at a sixteenth of a pixel; pixel p's centre is p + 0.5: inside
    // when s <= p + 0.5 < s + len, or with ties to the end, s < p + 0.5 <= s + len.
    const auto snapped = [](double v) { return std::round(v * kSubPixels) / kSubPixels; };
    const double s = snapped(start), len = snapped(static_cast<double>(start) + length) - s;
    const double first = tiesToEnd ? std::floor(s - 0.5) + 1 : std::ceil(s - 0.5);
    const double end = tiesToEnd ? std::floor(s + len - 0.5) + 1 : std::ceil(s + len - 0.5);
    from = static_cast<int>(std::max<double>(withinStart, first));
    const int to = static_cast<int>(std::min<double>(static_cast<double>(withinStart) + withinLength, end));
    if (len <= 0 || to <= from) return out;
    out.reserve(static_cast<std::size_t>(to - from));
    for (int p = from; p < to; ++p) {
        double t = (p + 0.5 - s) / len;
        if (flip) t = 1 - t;
        // The texture coordinate of the centre, in picture pixels; linear sampling takes
        // the two pixels whose centres lie either side of it.
        const double at = sourceStart + t * sourceLength - 0.5;
        double whole = std::floor(at);
        int weight = static_cast<int>(std::lround((at - whole) * 256));
        if (weight == 256) whole += 1, weight = 0;
        const int i = static_cast<int>(whole);
        out.push_back({std::clamp(i, 0, pictureLength - 1), std::clamp(i + 1, 0, pictureLength - 1), weight});
    }
    return out;
}

SampledDrawing::SampledDrawing(const SampledSprite& sprite, const SDL_Rect& within) : sprite_(sprite) {
    if (sprite.pictureW <= 0 || sprite.pictureH <= 0) return;
    columns_ = taps(sprite.exact.x, sprite.exact.w, sprite.source.x, sprite.source.w, sprite.pictureW, sprite.flipX,
                    false, within.x, within.w, x0_);
    rows_ = taps(sprite.exact.y, sprite.exact.h, sprite.source.y, sprite.source.h, sprite.pictureH, sprite.flipY,
                 true, within.y, within.h, y0_);
    if (columns_.empty() || rows_.empty()) {
        columns_.clear();
        rows_.clear();
        return;
    }
    // The block of picture pixels the taps read, and the taps made relative to it.
    const auto block = [](std::vector<Tap>& taps, int& start, int& length) {
        int low = INT_MAX, high = INT_MIN;
        for (const Tap& t : taps) {
            low = std::min({low, t.first, t.second});
            high = std::max({high, t.first, t.second});
        }
        for (Tap& t : taps) t.first -= low, t.second -= low;
        start = low;
        length = high - low + 1;
    };
    block(columns_, needed_.x, needed_.w);
    block(rows_, needed_.y, needed_.h);
}

void SampledDrawing::markCovered(const std::uint32_t* pixels, int pixelsPitch, std::uint16_t* cover, int coverPitch,
                                 int coverX, int coverY, std::uint16_t layer) const {
    // Blended at less than full alpha, it covers nothing; written as it is, all it reaches.
    if (sprite_.blend && sprite_.a != 255) return;
    if (!sprite_.blend) {
        for (std::size_t j = 0; j < rows_.size(); ++j) {
            std::uint16_t* at = cover + static_cast<std::ptrdiff_t>(y0_ + static_cast<int>(j) - coverY) * coverPitch +
                                (x0_ - coverX);
            for (std::size_t i = 0; i < columns_.size(); ++i, ++at)
                if (*at == 0) *at = layer;
        }
        return;
    }
    for (std::size_t j = 0; j < rows_.size(); ++j) {
        const Tap& row = rows_[j];
        const std::uint32_t* upper = pixels + static_cast<std::ptrdiff_t>(row.first) * pixelsPitch;
        const std::uint32_t* lower = pixels + static_cast<std::ptrdiff_t>(row.second) * pixelsPitch;
        std::uint16_t* at = cover + static_cast<std::ptrdiff_t>(y0_ + static_cast<int>(j) - coverY) * coverPitch +
                            (x0_ - coverX);
        for (const Tap& column : columns_) {
            std::uint16_t& c = *at++;
            if (c != 0) continue;
            // Blended from four solid pixels at full alpha: what is there goes (the tint's
            // colour changes only what takes its place).
            const std::uint32_t solid = upper[column.first] & upper[column.second] & lower[column.first] &
                                        lower[column.second];
            if ((solid >> 24) == 255) c = layer;
        }
    }
}

template <bool Blend, bool Tint>
void SampledDrawing::drawRows(const std::uint32_t* pixels, int pixelsPitch, std::uint32_t* target, int targetPitch,
                              int targetX, int targetY, const std::uint16_t* cover, std::uint16_t layer) const {
    const std::uint32_t tintR = sprite_.r, tintG = sprite_.g, tintB = sprite_.b, tintA = sprite_.a;
    for (std::size_t j = 0; j < rows_.size(); ++j) {
        const Tap& row = rows_[j];
        const std::uint32_t* upper = pixels + static_cast<std::ptrdiff_t>(row.first) * pixelsPitch;
        const std::uint32_t* lower = pixels + static_cast<std::ptrdiff_t>(row.second) * pixelsPitch;
        const auto wy = static_cast<std::uint32_t>(row.weight);
        const std::ptrdiff_t offset =
            static_cast<std::ptrdiff_t>(y0_ + static_cast<int>(j) - targetY) * targetPitch + (x0_ - targetX);
        std::uint32_t* out = target + offset - 1;
        const std::uint16_t* covered = cover ? cover + offset : nullptr;
        for (const Tap& column : columns_) {
            ++out;
            if (covered && *covered++ > layer) continue;
            const auto wx = static_cast<std::uint32_t>(column.weight);
            const std::uint32_t a0 = upper[column.first], a1 = upper[column.second];
            const std::uint32_t b0 = lower[column.first], b1 = lower[column.second];
            // Four clear pixels leave what is there as it is, blended; four solid ones,
            // untinted, need no blending.
            if (Blend && ((a0 | a1 | b0 | b1) >> 24) == 0) continue;
            const bool plain = !Blend || (!Tint && ((a0 & a1 & b0 & b1) >> 24) == 255);
            // Across, two channels a word; down, two a 64-bit word.
            const std::uint64_t rb = spread(across(a0 & kPairs, a1 & kPairs, wx)) * (256 - wy) +
                                     spread(across(b0 & kPairs, b1 & kPairs, wx)) * wy;
            const std::uint64_t ga = spread(across((a0 >> 8) & kPairs, (a1 >> 8) & kPairs, wx)) * (256 - wy) +
                                     spread(across((b0 >> 8) & kPairs, (b1 >> 8) & kPairs, wx)) * wy;
            auto r = static_cast<std::uint32_t>(rb), b = static_cast<std::uint32_t>(rb >> 32);
            auto g = static_cast<std::uint32_t>(ga), a = static_cast<std::uint32_t>(ga >> 32);
            if (Tint) r = tinted(r, tintR), g = tinted(g, tintG), b = tinted(b, tintB), a = tinted(a, tintA);
            if (plain) {
                *out = level(r) | (level(g) << 8) | (level(b) << 16) | (level(a) << 24);
                continue;
            }
            const std::uint32_t alpha = level(a);
            if (alpha == 0) continue;
            const std::uint32_t d = *out;
            const std::uint32_t outA = alpha + ((d >> 24) * (255 - alpha) + 127) / 255;
            *out = over(r, d & 0xffu, alpha) | (over(g, (d >> 8) & 0xffu, alpha) << 8) |
                   (over(b, (d >> 16) & 0xffu, alpha) << 16) | (outA << 24);
        }
    }
}

void SampledDrawing::draw(const std::uint32_t* pixels, int pixelsPitch, std::uint32_t* target, int targetPitch,
                          int targetX, int targetY, const std::uint16_t* cover, std::uint16_t layer) const {
    const bool tint = (sprite_.r & sprite_.g & sprite_.b & sprite_.a) != 255;
    const auto rows = !sprite_.blend ? (tint ? &SampledDrawing::drawRows<false, true> : &SampledDrawing::drawRows<false, false>)
                      : tint         ? &SampledDrawing::drawRows<true, true>
                                     : &SampledDrawing::drawRows<true, false>;
    (this->*rows)(pixels, pixelsPitch, target, targetPitch, targetX, targetY, cover, layer);
}

}  // namespace kel
