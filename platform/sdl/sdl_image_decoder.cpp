#include "platform/sdl/sdl_image_decoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <stdexcept>

#include "platform/engine/asset_store.h"

namespace kel {

std::shared_ptr<Texture> decodeImageFile(const std::string& path, const std::string& name) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) throw AssetError("cannot read picture " + path + ": " + IMG_GetError());
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) throw AssetError("cannot convert picture " + path + ": " + SDL_GetError());

    auto texture = std::make_shared<Texture>(rgba->w, rgba->h, name);
    auto& pixels = texture->pixels();
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int row = 0; row < rgba->h; ++row) {
        // File rows run from the top; texture rows from the bottom.
        const std::uint8_t* line = src + static_cast<std::ptrdiff_t>(rgba->h - 1 - row) * rgba->pitch;
        std::memcpy(&pixels[static_cast<std::size_t>(row) * rgba->w], line, static_cast<std::size_t>(rgba->w) * 4);
    }
    SDL_FreeSurface(rgba);
    return texture;
}

void writePng(const std::string& path, int width, int height, const void* rgbaTopDown) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<void*>(rgbaTopDown), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) throw std::runtime_error(std::string("cannot make picture: ") + SDL_GetError());
    const int result = IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    if (result != 0) throw std::runtime_error("cannot write " + path + ": " + IMG_GetError());
}

}  // namespace kel
