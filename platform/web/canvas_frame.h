#pragma once
#include <SDL.h>

#include <vector>

#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/viewport.h"
#include "platform/sdl/partial_redraw.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/surface_sprite_drawer.h"

namespace kel::web {

// The page's software drawing: frames drawn on the CPU at the canvas's own pixels (the
// window's drawable size), only where they changed, and put on the canvas's 2D context,
// which keeps the rest. The frame is kept by the canvas alone: what changed is drawn a
// band of rows at a time into one band's memory and put on the canvas from there.
class CanvasFrame {
public:
    // `whole` when the canvas may have lost what it showed (resized, shown again). False,
    // drawing nothing, while a picture the frame draws is still decoding.
    bool draw(const std::vector<DrawItem>& items, const Camera& camera, const Viewport& view, bool whole);

private:
    void show(const SDL_Rect& area, int top);

    SurfaceSpriteDrawer drawer_;
    PartialRedraw redraw_;
    SurfacePtr band_;
};

}  // namespace kel::web
