#include "platform/sdl/sdl_sprite_drawer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace kel {

namespace {

// Rows from the top, and fully transparent pixels take the colour of an opaque
// neighbour, so that filtering at a sprite's edge does not darken it.
std::vector<Pixel> uploadPixels(const Texture& t) {
    const int w = t.width(), h = t.height();
    std::vector<Pixel> out(t.pixels().size());
    for (int row = 0; row < h; ++row)
        std::memcpy(&out[static_cast<std::size_t>(h - 1 - row) * w], &t.pixels()[static_cast<std::size_t>(row) * w],
                    static_cast<std::size_t>(w) * sizeof(Pixel));
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<Pixel> next = out;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                Pixel& p = next[static_cast<std::size_t>(y) * w + x];
                if (out[static_cast<std::size_t>(y) * w + x].a != 0) continue;
                int r = 0, g = 0, b = 0, n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                        const Pixel& q = out[static_cast<std::size_t>(ny) * w + nx];
                        if (q.a == 0 && (q.r | q.g | q.b) == 0) continue;
                        r += q.r, g += q.g, b += q.b, ++n;
                    }
                if (n) p = {static_cast<std::uint8_t>(r / n), static_cast<std::uint8_t>(g / n),
                            static_cast<std::uint8_t>(b / n), 0};
            }
        }
        out.swap(next);
    }
    return out;
}

std::uint8_t channel(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

}  // namespace

SdlSpriteDrawer::~SdlSpriteDrawer() {
    for (auto& [key, u] : uploads_) SDL_DestroyTexture(u.texture);
}

SDL_Texture* SdlSpriteDrawer::upload(const std::shared_ptr<const Texture>& texture) {
    Uploaded& u = uploads_[texture.get()];
    if (u.texture && u.version == texture->version() && u.source.lock() == texture) return u.texture;
    if (u.texture && (texture->width() != 0) && u.source.lock() != texture) {
        SDL_DestroyTexture(u.texture);
        u.texture = nullptr;
    }
    if (!u.texture) {
        u.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, texture->width(),
                                      texture->height());
        if (!u.texture) throw std::runtime_error(std::string("cannot create texture: ") + SDL_GetError());
        SDL_SetTextureBlendMode(u.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(u.texture, SDL_ScaleModeLinear);
    }
    const auto pixels = uploadPixels(*texture);
    SDL_UpdateTexture(u.texture, nullptr, pixels.data(), texture->width() * static_cast<int>(sizeof(Pixel)));
    u.version = texture->version();
    u.source = texture;
    return u.texture;
}

void SdlSpriteDrawer::forgetUnused() {
    for (auto it = uploads_.begin(); it != uploads_.end();) {
        if (it->second.source.expired()) {
            SDL_DestroyTexture(it->second.texture);
            it = uploads_.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlSpriteDrawer::draw(const std::vector<DrawItem>& items, const Camera& camera, const Viewport& view) {
    forgetUnused();
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const bool letterboxed = !view.fillsWindow();
    if (letterboxed) {
        if (!items.empty()) bars_.draw(items.front(), camera, view);
        const SDL_Rect clip{static_cast<int>(view.offset().x), static_cast<int>(view.offset().y),
                            static_cast<int>(std::lround(view.frame().width * view.scale())),
                            static_cast<int>(std::lround(view.frame().height * view.scale()))};
        SDL_RenderSetClipRect(renderer_, &clip);
    }
    const float ppu = camera.pixelsPerUnit() * view.scale();
    for (const DrawItem& item : items) {
        SDL_Texture* texture = upload(item.texture);
        const int texHeight = item.texture->height();
        const SDL_Rect src{static_cast<int>(item.source.x),
                           static_cast<int>(texHeight - item.source.y - item.source.h),
                           static_cast<int>(item.source.w), static_cast<int>(item.source.h)};
        const Vec2 topLeft = view.toWindow(camera.worldToScreen({item.world.minX, item.world.maxY}));
        const SDL_FRect dst{topLeft.x, topLeft.y, item.world.width() * ppu, item.world.height() * ppu};
        SDL_SetTextureColorMod(texture, channel(item.color.r), channel(item.color.g), channel(item.color.b));
        SDL_SetTextureAlphaMod(texture, channel(item.color.a));
        const int flip = (item.flipX ? SDL_FLIP_HORIZONTAL : 0) | (item.flipY ? SDL_FLIP_VERTICAL : 0);
        SDL_RenderCopyExF(renderer_, texture, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    }
    if (letterboxed) SDL_RenderSetClipRect(renderer_, nullptr);
}

}  // namespace kel
