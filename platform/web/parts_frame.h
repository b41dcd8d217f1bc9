#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/viewport.h"
#include "platform/sdl/partial_redraw.h"
#include "platform/sdl/sdl_sprite_drawer.h"

namespace kel::web {

// How the page shows WebGL's frames that change only parts of the canvas: by the
// renderer's name (where the browser emulates WebGL on the CPU, showing a WebGL canvas
// costs a copy and a composite of the whole canvas every frame, whatever changed, and
// each layer drawn costs the emulation per pixel), or as asked.
enum class PartsShown { ByRenderer, OnCpu, OnCanvas };
void showParts(PartsShown how);
// Once the renderer's context is made.
bool drawsPartsOnCpu();

// Whole frames (the first, a new scene, a resize, a page shown again) drawn on the
// page's WebGL canvas as by default; a frame that changes only parts draws those on the
// CPU, as the GPU draws them (SampledDrawing), from the pictures' pixels the page keeps
// (SdlSpriteDrawer::keepPixelsInPage), and puts them on a 2D canvas laid over the page's
// canvas, which the next whole frame clears. Touches go through it.
class PartsFrame {
public:
    explicit PartsFrame(SDL_Renderer* renderer) : renderer_(renderer) {}

    // `whole` when the canvas may have lost what it showed. False, drawing nothing, while
    // a picture the frame draws is still decoding.
    bool draw(SdlSpriteDrawer& drawer, const std::vector<DrawItem>& items, const Camera& camera, const Viewport& view,
              bool whole);

private:
    void drawWhole(SdlSpriteDrawer& drawer, const std::vector<DrawItem>& items, const Camera& camera,
                   const Viewport& view);
    // One part, a strip of rows at a time, onto the canvas over the page's.
    void drawPart(SdlSpriteDrawer& drawer, const std::vector<DrawItem>& items, const Camera& camera,
                  const Viewport& view, const SDL_Rect& part);

    SDL_Renderer* renderer_;
    PartialRedraw redraw_{PartialRedraw::Coverage::Touched};
    bool overReadied_ = false;
    std::vector<std::uint32_t> strip_;     // a strip of a part, as drawn
    std::vector<std::uint16_t> cover_;     // each pixel of the strip: the layer under which nothing shows
    std::vector<std::uint32_t> pixels_;    // the picture pixels one sprite there needs
};

}  // namespace kel::web
