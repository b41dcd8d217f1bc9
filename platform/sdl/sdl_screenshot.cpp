#include "platform/sdl/sdl_screenshot.h"

#include <SDL.h>

#include <stdexcept>

#include "platform/sdl/sdl_image_decoder.h"
#include "platform/sdl/sdl_sprite_drawer.h"

namespace kel {

SoftwareScreenshot::SoftwareScreenshot() = default;

SoftwareScreenshot::~SoftwareScreenshot() {
    drawer_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void SoftwareScreenshot::ensureSize(int width, int height) {
    if (surface_ && surface_->w == width && surface_->h == height) return;
    drawer_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface_) throw std::runtime_error(std::string("cannot make a screenshot surface: ") + SDL_GetError());
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) throw std::runtime_error(std::string("cannot make a software renderer: ") + SDL_GetError());
    drawer_ = std::make_unique<SdlSpriteDrawer>(renderer_);
}

void SoftwareScreenshot::draw(const Engine& engine, PixelSize window) {
    ensureSize(window.width, window.height);
    drawer_->draw(engine.drawList(), engine.camera(), Viewport(window, {engine.screenWidth(), engine.screenHeight()}));
    SDL_RenderPresent(renderer_);
}

void SoftwareScreenshot::write(const Engine& engine, PixelSize window, const std::string& file) {
    draw(engine, window);
    // The surface holds the frame with its rows from the top; make it opaque for the file.
    auto* pixels = static_cast<std::uint8_t*>(surface_->pixels);
    for (int y = 0; y < surface_->h; ++y)
        for (int x = 0; x < surface_->w; ++x) pixels[y * surface_->pitch + x * 4 + 3] = 255;
    writePng(file, surface_->w, surface_->h, surface_->pixels);
}

}  // namespace kel
