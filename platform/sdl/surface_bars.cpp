#include "platform/sdl/surface_bars.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/sdl/bar_colours.h"
#include "platform/sdl/sdl_handles.h"

namespace kel {

namespace {

Uint32* rowOf(SDL_Surface* s, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
}

// The colour of each of `height` rows when `colours` (rows from the top) is stretched
// over them with SDL's linear scaling; stretched two pixels wide, which gives every
// row one colour, as it has in any width.
std::vector<Uint32> stretchRows(const std::vector<Pixel>& colours, int height, const SDL_PixelFormat* format) {
    const int n = static_cast<int>(colours.size());
    SurfacePtr from(SDL_CreateRGBSurfaceWithFormat(0, 2, n, 32, SDL_PIXELFORMAT_ARGB8888));
    SurfacePtr to(SDL_CreateRGBSurfaceWithFormat(0, 2, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!from || !to) throw std::runtime_error(std::string("cannot make a surface: ") + SDL_GetError());
    for (int y = 0; y < n; ++y) {
        const Pixel& p = colours[static_cast<std::size_t>(y)];
        Uint32* line = rowOf(from.get(), y);
        line[0] = line[1] = 0xff000000u | Uint32{p.r} << 16 | Uint32{p.g} << 8 | p.b;
    }
    if (SDL_SoftStretchLinear(from.get(), nullptr, to.get(), nullptr) != 0)
        throw std::runtime_error(std::string("cannot scale the bars: ") + SDL_GetError());
    std::vector<Uint32> out(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const Uint32 v = rowOf(to.get(), y)[0];
        out[static_cast<std::size_t>(y)] = SDL_MapRGB(format, (v >> 16) & 0xff, (v >> 8) & 0xff, v & 0xff);
    }
    return out;
}

}  // namespace

SurfaceBars::Rows& SurfaceBars::rows(const DrawItem& background, int height, const SDL_Surface* target) {
    rows_.forgetDead();
    auto [slot, stale] = rows_.find(*background.texture);
    Rows& r = slot.entry;
    if (stale || r.source != background.source) {
        r.colours = barColours(*background.texture, background.source);
        r.source = background.source;
        r.stretched.clear();
        r.made = true;
    }
    if (static_cast<int>(r.stretched.size()) != height) r.stretched = stretchRows(r.colours, height, target->format);
    return r;
}

void SurfaceBars::draw(const DrawItem& background, const Camera& camera, const Viewport& view, SDL_Surface* target,
                       int top) {
    // The rectangles as SdlBars gives them, rounded as the software renderer rounds
    // filled rectangles (toward zero, at least one pixel) and copies (toward zero).
    const BarEdges edges = barEdges(background, camera, view);
    const float width = static_cast<float>(view.window().width);
    const int height = static_cast<int>(edges.bottom - edges.top);
    const Rows& r = rows(background, std::max(height, 0), target);
    const auto fill = [&](Pixel p, float y0, float y1) {
        if (y1 <= y0) return;
        const SDL_Rect rect{0, static_cast<int>(y0) - top, std::max(static_cast<int>(width), 1),
                            std::max(static_cast<int>(y1 - y0), 1)};
        SDL_FillRect(target, &rect, SDL_MapRGB(target->format, p.r, p.g, p.b));
    };
    fill(r.colours.front(), 0, edges.top);
    fill(r.colours.back(), edges.bottom, static_cast<float>(view.window().height));
    // The window rows of the clip rectangle.
    const int clipTop = target->clip_rect.y + top, clipBottom = clipTop + target->clip_rect.h;
    const int barsTop = static_cast<int>(edges.top);
    for (int y = std::max(0, clipTop - barsTop); y < height; ++y) {
        if (barsTop + y >= clipBottom) break;
        const SDL_Rect row{0, barsTop + y - top, static_cast<int>(width), 1};
        SDL_FillRect(target, &row, r.stretched[static_cast<std::size_t>(y)]);
    }
}

}  // namespace kel
