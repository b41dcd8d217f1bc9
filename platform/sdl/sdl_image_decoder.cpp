/*
 * Turns picture files into textures and writes pixels out as PNG. A file stored in bands goes
 * through libwebp straight into the texture's pixel array; others are loaded as an SDL surface by
 * the image library and copied row by row. Both ways end in tightly packed RGBA rows from the
 * bottom, handed to Texture::fromPixels, while writePng takes its rows from the top.
 */
#include "platform/sdl/sdl_image_decoder.h"

#include <SDL.h>
#include <webp/decode.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "platform/engine/asset_store.h"
#include "platform/engine/picture_file.h"
#include "platform/engine/webp_parts.h"
#include "platform/sdl/image_library.h"
#include "platform/sdl/picture_bytes.h"
#include "platform/sdl/webp_part_decoder.h"

namespace kel {

namespace {

// A WebP picture stored in bands decoded by libwebp, a band at a time, then its rows
// turned over.
std::shared_ptr<Texture> decodeWebp(const std::string& path, const std::string& name, const std::uint8_t* data,
                                    std::size_t size) {
    WebPBitstreamFeatures webp;
    const bool known = WebPGetFeatures(data, size, &webp) == VP8_STATUS_OK;
    // An unreadable header gives an empty list as well, so the one check below covers both a bad
    // header and bands that cannot be told apart.
    const std::vector<WebpPart> parts = known ? webpParts(data, size, webp.width, webp.height) : std::vector<WebpPart>{};
    if (parts.empty()) throw AssetError("cannot read picture " + path + ": not a readable WebP picture");
    const std::size_t width = static_cast<std::size_t>(webp.width);
    std::vector<Pixel> pixels(width * webp.height);
    // Bands write into one shared array, each from its own first row: with a width of 100, a band
    // at y 64 starts at pixel 6400, and rows are 400 bytes apart.
    const auto into = [&](const WebpPart& part) { return reinterpret_cast<std::uint8_t*>(&pixels[part.y * width]); };
    if (!decodeWebpParts(parts, webp.width, false, static_cast<int>(width * 4), into))
        throw AssetError("cannot read picture " + path + ": damaged WebP data");
    // File rows run from the top; texture rows from the bottom.
    for (std::size_t top = 0, bottom = webp.height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(&pixels[top * width], &pixels[top * width] + width, &pixels[bottom * width]);
    return Texture::fromPixels(webp.width, webp.height, name, std::move(pixels));
}

}  // namespace

std::shared_ptr<Texture> decodeImageFile(const std::string& path, const std::string& name) {
    if (pictureFileInBands(path)) {
        const PictureBytes file = readPictureBytes(path);
        return decodeWebp(path, name, file.data(), file.size);
    }
    const ImageLibrary* image = imageLibrary();
    SDL_Surface* loaded = image ? image->load(path.c_str()) : nullptr;
    // A missing image library and a failed load both leave a null surface and end in the same
    // error.
    if (!loaded) throw AssetError("cannot read picture " + path + ": " + SDL_GetError());
    // Pictures without alpha are widened row by row; others go through RGBA first.
    SDL_Surface* source = loaded;
    // RGBA32 names a byte order (red first) on any machine, which lets the rows below be copied
    // into Pixel as they are.
    if (loaded->format->format != SDL_PIXELFORMAT_RGB24 && loaded->format->format != SDL_PIXELFORMAT_RGBA32) {
        source = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        // The converted surface is a separate copy, so the loaded one can go before the check, and
        // a failed conversion leaves nothing behind.
        SDL_FreeSurface(loaded);
        if (!source) throw AssetError("cannot convert picture " + path + ": " + SDL_GetError());
    }
    std::vector<Pixel> pixels(static_cast<std::size_t>(source->w) * source->h);
    const auto* src = static_cast<const std::uint8_t*>(source->pixels);
    const bool rgb = source->format->format == SDL_PIXELFORMAT_RGB24;
    // Rows are stepped by pitch, as SDL may pad them: three RGB24 pixels take 9 bytes, but the
    // next row can start at byte 12.
    for (int row = 0; row < source->h; ++row) {
        // File rows run from the top; texture rows from the bottom.
        const std::uint8_t* line = src + static_cast<std::ptrdiff_t>(source->h - 1 - row) * source->pitch;
        Pixel* out = &pixels[static_cast<std::size_t>(row) * source->w];
        if (!rgb) {
            std::memcpy(out, line, static_cast<std::size_t>(source->w) * 4);
            continue;
        }
        for (int x = 0; x < source->w; ++x) out[x] = {line[3 * x], line[3 * x + 1], line[3 * x + 2], 255};
    }
    auto texture = Texture::fromPixels(source->w, source->h, name, std::move(pixels));
    SDL_FreeSurface(source);
    return texture;
}

void writePng(const std::string& path, int width, int height, const void* rgbaTopDown) {
    // The surface borrows the caller's pixels rather than copying them, so they must stay alive
    // during the call, and freeing the surface leaves them alone.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<void*>(rgbaTopDown), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) throw std::runtime_error(std::string("cannot make picture: ") + SDL_GetError());
    const ImageLibrary* image = imageLibrary();
    const int result = image ? image->savePng(surface, path.c_str()) : -1;
    SDL_FreeSurface(surface);
    if (result != 0) throw std::runtime_error("cannot write " + path + ": " + SDL_GetError());
}

}  // namespace kel
