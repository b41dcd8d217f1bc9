#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/viewport.h"
#include "platform/sdl/partial_redraw.h"
#include "platform/sdl/sdl_handles.h"

namespace kel::web {

// The page's software drawing: frames drawn on the CPU into a frame of the canvas's
// own pixels (the window's drawable size), and only the rectangles that changed put on
// the canvas's 2D context, which keeps the rest.
class CanvasFrame {
public:
    // `whole` when the canvas may have lost what it showed (resized, shown again).
    void draw(const std::vector<DrawItem>& items, const Camera& camera, const Viewport& view, bool whole);

private:
    void show(const SDL_Rect& area);

    SurfacePtr frame_;
    PartialRedraw redraw_;
    std::vector<std::uint32_t> band_;  // rows of an area in the canvas's byte order
};

}  // namespace kel::web
