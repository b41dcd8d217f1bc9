#pragma once
#include <SDL.h>

#include <vector>

#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/viewport.h"
#include "platform/sdl/partial_redraw.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/sdl_sprite_drawer.h"

namespace kel::web {

// How the page shows WebGL's frames that change only parts of the canvas: by the
// renderer's name (where the browser emulates WebGL on the CPU, showing a WebGL canvas
// costs a copy and a composite of the whole canvas every frame, whatever changed), or
// as asked.
enum class PartsShown { ByRenderer, ReadBack, OnCanvas };
void showParts(PartsShown how);
// Once the renderer's context is made.
bool readsBackParts();

// Whole frames (the first, a new scene, a resize, a page shown again) drawn on the
// page's WebGL canvas as by default; a frame that changes only parts draws those into a
// texture of the canvas's size bound in place of the canvas's framebuffer (each pixel as
// WebGL draws it on the canvas), reads them back and puts them on a 2D canvas laid over
// the page's canvas, which the next whole frame clears. Touches go through it.
class ReadBackFrame {
public:
    explicit ReadBackFrame(SDL_Renderer* renderer) : renderer_(renderer) {}

    // `whole` when the canvas may have lost what it showed. False, drawing nothing, while
    // a picture the frame draws is still decoding.
    bool draw(SdlSpriteDrawer& drawer, const std::vector<DrawItem>& items, const Camera& camera, const Viewport& view,
              bool whole);
    // After the renderer lost its textures.
    void forget();

private:
    SDL_Renderer* renderer_;
    PartialRedraw redraw_{PartialRedraw::Coverage::Touched};
    bool partsReadied_ = false;
};

}  // namespace kel::web
