#pragma once
#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/viewport.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/texture_cache.h"

namespace kel {

// Fills the bars around a frame that does not cover its window with an SDL renderer,
// in the colours of the frame's background (see bar_colours.h): the rows beside the
// picture as a one pixel wide strip stretched across the window.
class SdlBars {
public:
    explicit SdlBars(SDL_Renderer* renderer) : renderer_(renderer) {}

    void draw(const DrawItem& background, const Camera& camera, const Viewport& view);
    // Forgets every strip (after the renderer lost its textures).
    void forget() { strips_ = {}; }

private:
    struct Strip {
        TexturePtr texture;  // 1 pixel wide, one row per picture row, from the top
        Rect source;
        Pixel top, bottom;
        explicit operator bool() const { return texture != nullptr; }
    };
    const Strip& strip(const DrawItem& background);

    SDL_Renderer* renderer_;
    TextureCache<Strip> strips_;
};

}  // namespace kel
