#pragma once
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/viewport.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/surface_sprite_drawer.h"

namespace kel {

// Draws the engine's current frame off screen with the software window's drawing
// code, in a window of the given size, and writes it as a PNG.
class SoftwareScreenshot {
public:
    // Draws the current frame into an off-screen picture of the window's size.
    void draw(const Engine& engine, PixelSize window);
    // Draws the current frame and writes it to `file`.
    void write(const Engine& engine, PixelSize window, const std::string& file);

private:
    SurfacePtr surface_;
    SurfaceSpriteDrawer drawer_;
};

}  // namespace kel
