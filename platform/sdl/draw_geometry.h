#pragma once
#include <SDL.h>

#include "platform/engine/camera.h"
#include "platform/engine/engine.h"

namespace kel {

// Where one draw item lands on the screen, in whole pixels as SDL's renderers round
// it (toward zero), with its tint as 8-bit modulation values.
struct ScreenCopy {
    SDL_Rect source;  // texture pixels, rows from the top
    SDL_FRect exact;  // the unrounded screen rectangle
    SDL_Rect dest;
    bool flipX, flipY;
    Uint8 r, g, b, a;
};
ScreenCopy screenCopy(const DrawItem& item, const Camera& camera);

}  // namespace kel
