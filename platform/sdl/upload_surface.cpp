#include "platform/sdl/upload_surface.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/edge_padding.h"

namespace kel {

namespace {

Uint32 argb(const Pixel& p) {
    return static_cast<Uint32>(p.a) << 24 | static_cast<Uint32>(p.r) << 16 | static_cast<Uint32>(p.g) << 8 | p.b;
}

Uint32* row(SDL_Surface* s, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
}

}  // namespace

UploadSurface makeUploadSurface(const Texture& t) {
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
