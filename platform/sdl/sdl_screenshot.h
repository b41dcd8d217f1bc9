#pragma once
#include <memory>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/viewport.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace kel {

class SdlSpriteDrawer;

// Draws the engine's current frame with SDL's software renderer, the same drawing
// code as the window, and writes it as a PNG.
class SoftwareScreenshot {
public:
    SoftwareScreenshot();
    ~SoftwareScreenshot();
    SoftwareScreenshot(const SoftwareScreenshot&) = delete;
    SoftwareScreenshot& operator=(const SoftwareScreenshot&) = delete;

    // Draws the current frame into an off-screen picture of the window's size.
    void draw(const Engine& engine, PixelSize window);
    // Draws the current frame and writes it to `file`.
    void write(const Engine& engine, PixelSize window, const std::string& file);

private:
    void ensureSize(int width, int height);

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlSpriteDrawer> drawer_;
};

}  // namespace kel
