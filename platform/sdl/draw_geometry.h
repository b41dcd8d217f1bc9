#pragma once
#include <SDL.h>

#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/viewport.h"

namespace kel {

// Where one draw item lands in the window, through the frame's place in it, in whole
// pixels as SDL's renderers round it (toward zero), with its tint as 8-bit modulation
// values.
struct ScreenCopy {
    SDL_Rect source;  // texture pixels, rows from the top
    SDL_FRect exact;  // the unrounded window rectangle
    SDL_Rect dest;
    SDL_Rect reach;   // every pixel the exact rectangle touches (rounded outward), as a GPU may fill
    SDL_Rect filled;  // the pixels whose centres the exact rectangle holds, as a GPU fills them (a
                      // little more, for its rounding; empty when there are none)
    bool flipX, flipY;
    Uint8 r, g, b, a;
};
ScreenCopy screenCopy(const DrawItem& item, const Camera& camera, const Viewport& view);

// A copy drawn as it is, without blending: an opaque picture, untinted.
inline bool plainOpaque(const ScreenCopy& c, bool opaque) {
    return opaque && c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
}

// The pixels the copy surely fills, as a GPU fills each pixel whose centre lies inside
// its exact rectangle: the whole pixels inside it (half a pixel to spare).
SDL_Rect surelyFilled(const ScreenCopy& c);

// The window pixels a frame that does not fill its window is clipped to.
SDL_Rect frameRect(const Viewport& view);

// An unflipped copy drawn at another size, lying inside its target but crossing the
// target's clip rectangle, is drawn by SDL's software renderer from the part of the
// source in proportion to the part of `dest` within `clip` (found in doubles and
// rounded), scaled to that part alone. `picture` is the whole source. Either rectangle
// may come out empty: then nothing is drawn.
struct ClippedCopy {
    SDL_Rect source, dest;
};
ClippedCopy clipScaledCopy(const SDL_Rect& source, const SDL_Rect& dest, const SDL_Rect& clip, const SDL_Rect& picture);

}  // namespace kel
