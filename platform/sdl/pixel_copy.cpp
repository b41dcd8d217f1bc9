/*
 * Draws unscaled 32-bit pictures into a surface on the CPU. AlphaRuns splits each row once into
 * stretches of clear, solid and partly clear pixels; copyPixels then clips the copy and walks
 * those stretches, skipping, copying or blending each as a whole instead of testing every pixel.
 * Pixels hold alpha in the top byte, then red, green and blue.
 */
#include "platform/sdl/pixel_copy.h"

#include <algorithm>
#include <cstring>

namespace kel {

namespace {

// The pitch is in bytes, so the step is made on a byte pointer before the cast to pixels.
const Uint32* rowOf(const SDL_Surface* s, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
}
Uint32* rowOf(SDL_Surface* s, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
}

// x / 255 rounded down, exact for x up to 255 · 255.
inline Uint32 div255(Uint32 x) { return (x + 1 + (x >> 8)) >> 8; }

// Shifting by 8 divides by 256, not 255, so results come out slightly dark: white over white at
// alpha 128 gives 127 + 126 = 253. Even alpha 0 or 255 would turn 255 into 254, which is why
// copyPixels keeps clear and solid runs away from here.
void blendRun(const Uint32* src, Uint32* dst, int n) {
    for (int i = 0; i < n; ++i) {
        const Uint32 s = src[i], d = dst[i];
        const Uint32 a = s >> 24, na = 255 - a;
        const Uint32 r = ((((s >> 16) & 0xff) * a) >> 8) + ((((d >> 16) & 0xff) * na) >> 8);
        const Uint32 g = ((((s >> 8) & 0xff) * a) >> 8) + ((((d >> 8) & 0xff) * na) >> 8);
        const Uint32 b = (((s & 0xff) * a) >> 8) + (((d & 0xff) * na) >> 8);
        dst[i] = 0xff000000u | r << 16 | g << 8 | b;
    }
}

void tintRun(const Uint32* src, Uint32* dst, int n, Uint32 mr, Uint32 mg, Uint32 mb, Uint32 ma) {
    // The AND of the three is 255 only when each is 255.
    const bool tinted = (mr & mg & mb) != 255;
    for (int i = 0; i < n; ++i) {
        const Uint32 s = src[i], d = dst[i];
        Uint32 sa = s >> 24, sr = (s >> 16) & 0xff, sg = (s >> 8) & 0xff, sb = s & 0xff;
        if (tinted) sr = div255(sr * mr), sg = div255(sg * mg), sb = div255(sb * mb);
        if (ma != 255) sa = div255(sa * ma);
        // The colour is multiplied by the final alpha, after `ma` has been applied. Both products
        // round down, so their sum below cannot pass 255 and spill into the next channel.
        if (sa < 255) sr = div255(sr * sa), sg = div255(sg * sa), sb = div255(sb * sa);
        const Uint32 na = 255 - sa;
        const Uint32 r = sr + div255(na * ((d >> 16) & 0xff));
        const Uint32 g = sg + div255(na * ((d >> 8) & 0xff));
        const Uint32 b = sb + div255(na * (d & 0xff));
        dst[i] = 0xff000000u | r << 16 | g << 8 | b;
    }
}

}  // namespace

// Runs of all rows lie in one list, and rowStart_ has one entry more than there are rows, so the
// last row has an end too. Starts and lengths are 16-bit, which limits the width to 65535. The
// runs describe the pixels as they are now and must be built again if those change.
AlphaRuns::AlphaRuns(const SDL_Surface* surface, bool opaque) {
    rowStart_.reserve(static_cast<std::size_t>(surface->h) + 1);
    for (int y = 0; y < surface->h; ++y) {
        rowStart_.push_back(runs_.size());
        if (opaque) {
            runs_.push_back({0, static_cast<std::uint16_t>(surface->w), Solid});
            continue;
        }
        const Uint32* line = rowOf(surface, y);
        for (int x = 0; x < surface->w;) {
            const auto kindOf = [](Uint32 p) { return (p >> 24) == 0 ? Clear : (p >> 24) == 255 ? Solid : Partial; };
            const Kind kind = kindOf(line[x]);
            int end = x + 1;
            while (end < surface->w && kindOf(line[end]) == kind) ++end;
            runs_.push_back({static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(end - x), kind});
            x = end;
        }
    }
    rowStart_.push_back(runs_.size());
}

void copyPixels(const SDL_Surface* from, const AlphaRuns& runs, int sx, int sy, int w, int h, SDL_Surface* target,
                int dx, int dy, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    // Clip to the target's clip rectangle (the whole target unless one was set).
    const SDL_Rect& clip = target->clip_rect;
    // These bounds count from the copy's own corner: with dx -5 and a clip starting at 0, left is
    // 5. Only the target side is clipped, so the rows from sy on must exist in `from` and in
    // `runs`.
    const int left = std::max(0, clip.x - dx), top = std::max(0, clip.y - dy);
    const int right = std::min(w, clip.x + clip.w - dx), bottom = std::min(h, clip.y + clip.h - dy);
    if (left >= right || top >= bottom) return;
    const bool plain = (r & g & b & a) == 255;
    for (int row = top; row < bottom; ++row) {
        const Uint32* src = rowOf(from, sy + row);
        Uint32* dst = rowOf(target, dy + row) + dx - sx;  // indexed by source x
        const int x0 = sx + left, x1 = sx + right;
        for (const AlphaRuns::Run* run = runs.begin(sy + row); run != runs.end(sy + row); ++run) {
            // Runs cover the whole source row, so each is cut to the columns being copied: a run
            // of 10 to 50 within columns 20 to 40 gives 20 pixels.
            const int start = std::max<int>(run->start, x0), end = std::min<int>(run->start + run->length, x1);
            if (start >= end || run->kind == AlphaRuns::Clear) continue;
            const int n = end - start;
            // A tint can make solid pixels partly clear, so tinted copies blend solid runs as
            // well.
            if (!plain) tintRun(src + start, dst + start, n, r, g, b, a);
            else if (run->kind == AlphaRuns::Solid) std::memcpy(dst + start, src + start, static_cast<std::size_t>(n) * 4);
            else blendRun(src + start, dst + start, n);
        }
    }
}

}  // namespace kel
