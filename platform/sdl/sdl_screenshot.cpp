/*
 * Draws the engine's frame into a surface in memory and saves it as a PNG; write calls draw first,
 * then works on a converted copy, so surface_ keeps the drawn frame.
 */
#include "platform/sdl/sdl_screenshot.h"

#include <SDL.h>

#include <stdexcept>

#include "platform/sdl/sdl_image_decoder.h"
#include "platform/sdl/upload_surface.h"

namespace kel {

void SoftwareScreenshot::draw(const Engine& engine, PixelSize window) {
    // The surface is kept between calls and made anew when the size changes.
    if (!surface_ || surface_->w != window.width || surface_->h != window.height) {
        surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, window.width, window.height, 32, kDrawFormat));
        if (!surface_) throw std::runtime_error(std::string("cannot make a screenshot surface: ") + SDL_GetError());
    }
    const Viewport view(window, {engine.screenWidth(), engine.screenHeight()});
    drawer_.draw(engine.drawList(), engine.camera(), view, surface_.get());
}

void SoftwareScreenshot::write(const Engine& engine, PixelSize window, const std::string& file) {
    draw(engine, window);
    // The file holds RGBA rows from the top, opaque.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(surface_.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) throw std::runtime_error(std::string("cannot convert the screenshot: ") + SDL_GetError());
    auto* pixels = static_cast<std::uint8_t*>(rgba->pixels);
    // Alpha is the fourth byte of a pixel: in row 0, pixel 2 has it at byte 11.
    for (int y = 0; y < rgba->h; ++y)
        for (int x = 0; x < rgba->w; ++x) pixels[y * rgba->pitch + x * 4 + 3] = 255;
    writePng(file, rgba->w, rgba->h, rgba->pixels);
}

}  // namespace kel
