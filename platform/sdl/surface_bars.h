#pragma once
#include <cstdint>
#include <vector>

#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/viewport.h"
#include "platform/sdl/texture_cache.h"

struct SDL_Surface;

namespace kel {

// Fills the bars around a frame that does not cover its window on the CPU, with the
// results of SDL's software renderer drawing them as SdlBars does (the same rounding
// of rectangles and linear stretch of the row colours), within the target's clip
// rectangle. The stretched colours are kept for as long as the background and the
// bars' height stay.
class SurfaceBars {
public:
    // `top`: the window row of the target's first row.
    void draw(const DrawItem& background, const Camera& camera, const Viewport& view, SDL_Surface* target, int top = 0);

private:
    struct Rows {
        std::vector<Pixel> colours;     // one per picture row, from the top
        std::vector<std::uint32_t> stretched;  // one per window row of the bars beside the picture
        Rect source;
        bool made = false;
        explicit operator bool() const { return made; }
    };
    Rows& rows(const DrawItem& background, int height, const SDL_Surface* target);

    TextureCache<Rows> rows_;
};

}  // namespace kel
