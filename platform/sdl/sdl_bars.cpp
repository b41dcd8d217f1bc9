#include "platform/sdl/sdl_bars.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace kel {

namespace {

// The mean colour of one texture row between x0 and x1, weighted by alpha; opaque.
Pixel rowMean(const Texture& t, int row, int x0, int x1) {
    std::uint64_t r = 0, g = 0, b = 0, a = 0;
    for (int x = x0; x < x1; ++x) {
        const Pixel& p = t.pixels()[static_cast<std::size_t>(row) * t.width() + x];
        r += std::uint64_t{p.r} * p.a, g += std::uint64_t{p.g} * p.a, b += std::uint64_t{p.b} * p.a, a += p.a;
    }
    if (a == 0) return {0, 0, 0, 255};
    const auto mean = [a](std::uint64_t sum) { return static_cast<std::uint8_t>(sum / a); };
    return {mean(r), mean(g), mean(b), 255};
}

bool sameRect(const Rect& a, const Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

}  // namespace

SdlBars::~SdlBars() {
    for (auto& [key, c] : cache_) SDL_DestroyTexture(c.strip);
}

SdlBars::RowColours& SdlBars::rowColours(const DrawItem& item) {
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (it->second.source.expired()) {
            SDL_DestroyTexture(it->second.strip);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
    RowColours& c = cache_[item.texture.get()];
    const bool current = c.strip && c.version == item.texture->version() && c.source.lock() == item.texture;
    if (current && sameRect(c.rect, item.source)) return c;
    const Texture& t = *item.texture;
    const int x0 = std::clamp(static_cast<int>(item.source.x), 0, t.width());
    const int x1 = std::clamp(static_cast<int>(item.source.x + item.source.w), x0, t.width());
    const int y0 = std::clamp(static_cast<int>(item.source.y), 0, t.height());
    const int y1 = std::clamp(static_cast<int>(item.source.y + item.source.h), y0, t.height());
    std::vector<Pixel> rows;
    for (int y = y1 - 1; y >= y0; --y) rows.push_back(rowMean(t, y, x0, x1));
    if (rows.empty()) rows.push_back({0, 0, 0, 255});
    if (c.strip) SDL_DestroyTexture(c.strip);
    c.strip = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1,
                                static_cast<int>(rows.size()));
    if (!c.strip) throw std::runtime_error(std::string("cannot create texture: ") + SDL_GetError());
    SDL_SetTextureScaleMode(c.strip, SDL_ScaleModeLinear);
    SDL_UpdateTexture(c.strip, nullptr, rows.data(), static_cast<int>(sizeof(Pixel)));
    c.version = t.version();
    c.source = item.texture;
    c.rect = item.source;
    c.top = rows.front();
    c.bottom = rows.back();
    return c;
}

void SdlBars::draw(const DrawItem& background, const Camera& camera, const Viewport& view) {
    const RowColours& c = rowColours(background);
    const Vec2 top = view.toWindow(camera.worldToScreen({background.world.minX, background.world.maxY}));
    const Vec2 bottom = view.toWindow(camera.worldToScreen({background.world.minX, background.world.minY}));
    const float width = static_cast<float>(view.window().width);
    const auto fill = [&](Pixel p, float y0, float y1) {
        if (y1 <= y0) return;
        SDL_SetRenderDrawColor(renderer_, p.r, p.g, p.b, 255);
        const SDL_FRect rect{0, y0, width, y1 - y0};
        SDL_RenderFillRectF(renderer_, &rect);
    };
    fill(c.top, 0, top.y);
    fill(c.bottom, bottom.y, static_cast<float>(view.window().height));
    const SDL_FRect strip{0, top.y, width, bottom.y - top.y};
    SDL_RenderCopyF(renderer_, c.strip, nullptr, &strip);
}

}  // namespace kel
