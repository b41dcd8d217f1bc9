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
    bool flipX, flipY;
    Uint8 r, g, b, a;
};
ScreenCopy screenCopy(const DrawItem& item, const Camera& camera, const Viewport& view);

// The window pixels a frame that does not fill its window is clipped to.
SDL_Rect frameRect(const Viewport& view);

}  // namespace kel
