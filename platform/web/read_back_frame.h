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

// Asks, before the window opens, for the renderer's WebGL context to be drawn off the page.
void drawOffPage();
bool drawsOffPage();
// Called just before and just after the renderer is made: its WebGL context is made on a
// canvas off the page, whose frames ReadBackFrame shows. Where the browser emulates WebGL
// on the CPU, showing a WebGL canvas costs a copy and a composite of the whole canvas
// every frame, whatever changed; this costs only the rectangles that changed.
void makeContextOffPage();
void contextMade();

// Frames drawn by WebGL off the page into a texture of the canvas's size, which keeps the
// last frame, only where they changed (each pixel as WebGL draws it on the page); those
// rectangles are read back and put on the page's canvas through its 2D context, which
// keeps the rest.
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
    PixelSize frameSize_;  // of the texture drawn into; none yet when empty
    PartialRedraw redraw_{PartialRedraw::Coverage::Touched};
};

}  // namespace kel::web
