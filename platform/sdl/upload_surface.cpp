#include "platform/sdl/upload_surface.h"

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace kel {

namespace {

Uint32 argb(const Pixel& p) {
    return static_cast<Uint32>(p.a) << 24 | static_cast<Uint32>(p.r) << 16 | static_cast<Uint32>(p.g) << 8 | p.b;
}

Uint32* row(SDL_Surface* s, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
}

// One padding pass: each fully transparent pixel takes the mean colour of the pixels
// around it (itself included) that are not transparent black, as they were before the
// pass. Works in place, keeping the rows above and at y as they were.
void padPass(SDL_Surface* s) {
    const int w = s->w, h = s->h;
    std::vector<Uint32> above(static_cast<std::size_t>(w)), here(static_cast<std::size_t>(w));
    bool haveAbove = false;
    for (int y = 0; y < h; ++y) {
        Uint32* out = row(s, y);
        std::memcpy(here.data(), out, static_cast<std::size_t>(w) * 4);
        const Uint32* below = y + 1 < h ? row(s, y + 1) : nullptr;
        const Uint32* rows[3] = {haveAbove ? above.data() : nullptr, here.data(), below};
        for (int x = 0; x < w; ++x) {
            if (here[static_cast<std::size_t>(x)] >> 24) continue;
            unsigned r = 0, g = 0, b = 0, n = 0;
            for (const Uint32* line : rows) {
                if (!line) continue;
                for (int nx = x - 1; nx <= x + 1; ++nx) {
                    if (nx < 0 || nx >= w) continue;
                    const Uint32 q = line[nx];
                    if (q == 0) continue;  // transparent black
                    r += (q >> 16) & 0xff, g += (q >> 8) & 0xff, b += q & 0xff, ++n;
                }
            }
            if (n) out[x] = (r / n) << 16 | (g / n) << 8 | (b / n);
        }
        above.swap(here);
        haveAbove = true;
    }
}

}  // namespace

UploadSurface makeUploadSurface(const Texture& t) {
    const int w = t.width(), h = t.height();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, kDrawFormat);
    if (!s) throw std::runtime_error(std::string("cannot make a surface: ") + SDL_GetError());
    const std::vector<Pixel>& pixels = t.pixels();
    bool opaque = true, anyClear = false;
    for (int y = 0; y < h; ++y) {
        const Pixel* in = &pixels[static_cast<std::size_t>(h - 1 - y) * w];
        Uint32* out = row(s, y);
        for (int x = 0; x < w; ++x) {
            out[x] = argb(in[x]);
            opaque &= in[x].a == 255;
            anyClear |= in[x].a == 0;
        }
    }
    if (anyClear) {
        padPass(s);
        padPass(s);
    }
    return {s, opaque};
}

}  // namespace kel
