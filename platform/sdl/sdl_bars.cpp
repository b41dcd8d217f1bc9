/*
 * Paints the window around the picture in two steps: it gets a cached one pixel wide texture of
 * row colours for the background, then fills above and below the picture with that texture's end
 * colours and stretches the texture itself between the two edges.
 */
#include "platform/sdl/sdl_bars.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/sdl/bar_colours.h"

namespace kel {

const SdlBars::Strip& SdlBars::strip(const DrawItem& background) {
    strips_.forgetDead();
    auto [slot, stale] = strips_.find(*background.texture);
    Strip& s = slot.entry;
    // The strip depends on the source rectangle as well as the texture, so a changed rectangle
    // rebuilds it even when the cache entry is current.
    if (!stale && s.source == background.source) return s;
    const std::vector<Pixel> rows = barColours(*background.texture, background.source);
    s.texture.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1,
                                      static_cast<int>(rows.size())));
    if (!s.texture) throw std::runtime_error(std::string("cannot create texture: ") + SDL_GetError());
    SDL_SetTextureScaleMode(s.texture.get(), SDL_ScaleModeLinear);
    SDL_UpdateTexture(s.texture.get(), nullptr, rows.data(), static_cast<int>(sizeof(Pixel)));
    s.source = background.source;
    s.top = rows.front();
    s.bottom = rows.back();
    return s;
}

void SdlBars::draw(const DrawItem& background, const Camera& camera, const Viewport& view) {
    const Strip& s = strip(background);
    const BarEdges edges = barEdges(background, camera, view);
    const float width = static_cast<float>(view.window().width);
    const auto fill = [&](Pixel p, float y0, float y1) {
        // An edge at or past the window's border leaves no bar: with edges.top at -20, y1 is below
        // y0 and nothing is filled.
        if (y1 <= y0) return;
        SDL_SetRenderDrawColor(renderer_, p.r, p.g, p.b, 255);
        const SDL_FRect rect{0, y0, width, y1 - y0};
        SDL_RenderFillRectF(renderer_, &rect);
    };
    fill(s.top, 0, edges.top);
    fill(s.bottom, edges.bottom, static_cast<float>(view.window().height));
    const SDL_FRect rows{0, edges.top, width, edges.bottom - edges.top};
    SDL_RenderCopyF(renderer_, s.texture.get(), nullptr, &rows);
}

}  // namespace kel
