#include "platform/sdl/upload_surface.h"

#include <SDL_image.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/asset_store.h"
#include "platform/engine/edge_padding.h"

namespace kel {

namespace {

Uint32 argb(const Pixel& p) {
    return static_cast<Uint32>(p.a) << 24 | static_cast<Uint32>(p.r) << 16 | static_cast<Uint32>(p.g) << 8 | p.b;
}

Uint32* row(SDL_Surface* s, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
}

// The picture's file decoded and converted to kDrawFormat in one step, without the
// texture's own copy of its pixels.
UploadSurface readUploadSurface(const Texture& t) {
    SDL_Surface* loaded = IMG_Load(t.file().c_str());
    if (!loaded) throw AssetError("cannot read picture " + t.file() + ": " + IMG_GetError());
    const bool anyAlpha = SDL_ISPIXELFORMAT_ALPHA(loaded->format->format) || loaded->format->palette != nullptr;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, kDrawFormat, 0);
    SDL_FreeSurface(loaded);
    if (!s) throw AssetError("cannot convert picture " + t.file() + ": " + SDL_GetError());
    if (s->w != t.width() || s->h != t.height()) {
        SDL_FreeSurface(s);
        throw AssetError("picture " + t.file() + " changed size on reading it again");
    }
    bool opaque = true;
    for (int y = 0; anyAlpha && opaque && y < s->h; ++y) {
        const Uint32* line = row(s, y);
        opaque = std::all_of(line, line + s->w, [](Uint32 p) { return p >> 24 == 255; });
    }
    return {s, opaque};
}

}  // namespace

UploadSurface makeUploadSurface(const Texture& t) {
    // A picture as its file holds it (padded by the build, not written since) is read
    // from the file: its pixels need not pass through the texture.
    if (!t.file().empty() && !t.pixelsHeld() && t.edgesPadded()) return readUploadSurface(t);
    const int w = t.width(), h = t.height();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, kDrawFormat);
    if (!s) throw std::runtime_error(std::string("cannot make a surface: ") + SDL_GetError());
    const std::vector<Pixel>& held = t.pixels();
    const bool anyClear = !t.edgesPadded() && std::any_of(held.begin(), held.end(), [](const Pixel& p) { return p.a == 0; });
    std::vector<Pixel> padded;
    if (anyClear) {
        padded = held;
        padClearPixels(padded.data(), w, h);
    }
    const std::vector<Pixel>& pixels = anyClear ? padded : held;
    bool opaque = true;
    for (int y = 0; y < h; ++y) {
        const Pixel* in = &pixels[static_cast<std::size_t>(h - 1 - y) * w];
        Uint32* out = row(s, y);
        for (int x = 0; x < w; ++x) {
            out[x] = argb(in[x]);
            opaque &= in[x].a == 255;
        }
    }
    return {s, opaque};
}

}  // namespace kel
