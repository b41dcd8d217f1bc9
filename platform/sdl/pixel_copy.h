#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace kel {

// The rows of a 32-bit ARGB surface cut into runs of clear, solid and partly clear
// pixels, so that a copy can skip the clear ones and move the solid ones whole.
class AlphaRuns {
public:
    enum Kind : std::uint8_t { Clear, Solid, Partial };
    struct Run {
        std::uint16_t start, length;
        Kind kind;
    };
    // `opaque` says that every pixel is solid, which spares looking.
    AlphaRuns(const SDL_Surface* surface, bool opaque);
    // The runs of row y, left to right.
    const Run* begin(int y) const { return runs_.data() + rowStart_[static_cast<std::size_t>(y)]; }
    const Run* end(int y) const { return runs_.data() + rowStart_[static_cast<std::size_t>(y) + 1]; }

private:
    std::vector<Run> runs_;
    std::vector<std::size_t> rowStart_;
};

// Draws the w × h block of `from` at (sx, sy) onto `target` at (dx, dy), clipped to the
// target's clip rectangle, with SDL's software blending results: an untinted copy
// blends each channel as (s·a >> 8) + (d·(255 − a) >> 8), copying solid pixels and
// skipping clear ones; a tinted one (mod below 255 in any channel) multiplies the
// source by the tint first and blends with divisions by 255. The target stays opaque.
void copyPixels(const SDL_Surface* from, const AlphaRuns& runs, int sx, int sy, int w, int h, SDL_Surface* target,
                int dx, int dy, Uint8 r, Uint8 g, Uint8 b, Uint8 a);

}  // namespace kel
