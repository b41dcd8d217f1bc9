#include "platform/sdl/sdl_sprite_drawer.h"

#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/picture_file.h"
#include "platform/sdl/draw_geometry.h"
#include "platform/sdl/upload_surface.h"

#ifdef __EMSCRIPTEN__
#include "platform/web/browser_pictures.h"
#endif

namespace kel {

namespace {

// A copy drawn as it is, without blending: an opaque picture, untinted.
bool plainOpaque(const ScreenCopy& c, bool opaque) {
    return opaque && c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
}

// The pixels the copy surely fills, as a GPU fills each pixel whose centre lies inside
// its exact rectangle: the whole pixels inside it (half a pixel to spare).
SDL_Rect surelyFilled(const ScreenCopy& c) {
    const int x = static_cast<int>(std::ceil(c.exact.x)), y = static_cast<int>(std::ceil(c.exact.y));
    return {x, y, static_cast<int>(std::floor(c.exact.x + c.exact.w)) - x,
            static_cast<int>(std::floor(c.exact.y + c.exact.h)) - y};
}

bool fillsAll(const ScreenCopy& c, const SDL_Rect& area) {
    const SDL_Rect filled = surelyFilled(c);
    SDL_Rect inside;
    return SDL_IntersectRect(&filled, &area, &inside) && inside.w == area.w && inside.h == area.h;
}

// `area` without `hole` (inside it): at most four rectangles.
std::vector<SDL_Rect> without(const SDL_Rect& area, const SDL_Rect& hole) {
    std::vector<SDL_Rect> left;
    const int right = area.x + area.w, bottom = area.y + area.h;
    const int holeRight = hole.x + hole.w, holeBottom = hole.y + hole.h;
    if (hole.y > area.y) left.push_back({area.x, area.y, area.w, hole.y - area.y});
    if (holeBottom < bottom) left.push_back({area.x, holeBottom, area.w, bottom - holeBottom});
    if (hole.x > area.x) left.push_back({area.x, hole.y, hole.x - area.x, hole.h});
    if (holeRight < right) left.push_back({holeRight, hole.y, right - holeRight, hole.h});
    return left;
}

}  // namespace

// In the page, a picture that its file holds as it is (padded by the asset build, not
// written since) and whose pixels no one holds is decoded by the browser.
bool SdlSpriteDrawer::uploadFromBrowser(const Texture& texture, Uploaded& entry, bool& waiting) {
    waiting = false;
#ifdef __EMSCRIPTEN__
    if (!web::decodingInBrowser() || texture.file().empty() || texture.pixelsHeld() || !texture.edgesPadded())
        return false;
    if (const auto warmed = warmed_.find(texture.file()); warmed != warmed_.end()) {
        int width = 0, height = 0;
        SDL_QueryTexture(warmed->second.texture.get(), nullptr, nullptr, &width, &height);
        Uploaded taken = std::move(warmed->second);
        warmed_.erase(warmed);
        if (width == texture.width() && height == texture.height()) {
            entry = std::move(taken);
            return true;
        }
    }
    const web::BrowserPicture state = web::browserPicture(texture.file());
    waiting = state == web::BrowserPicture::Decoding;
    if (state != web::BrowserPicture::Ready) return false;
    return uploadBrowserPicture(texture.file(), texture.width(), texture.height(), entry);
#else
    (void)texture, (void)entry;
    return false;
#endif
}

bool SdlSpriteDrawer::uploadBrowserPicture(const std::string& file, int width, int height, Uploaded& entry) {
#ifdef __EMSCRIPTEN__
    entry.texture.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, width, height));
    if (!entry.texture) throw std::runtime_error(std::string("cannot create texture: ") + SDL_GetError());
    SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeLinear);
    entry.opaque = web::browserPictureOpaque(file);
    if (web::uploadBrowserPicture(file, entry.texture.get())) return true;
    entry.texture.reset();
#else
    (void)file, (void)width, (void)height, (void)entry;
#endif
    return false;
}

bool SdlSpriteDrawer::warm(const std::string& file) {
#ifdef __EMSCRIPTEN__
    if (!web::decodingInBrowser() || warmed_.count(file) != 0) return true;
    const auto size = pictureFileSize(file);
    if (!size) return true;
    switch (web::browserPicture(file)) {
        case web::BrowserPicture::Decoding: return false;
        case web::BrowserPicture::Failed: return true;
        case web::BrowserPicture::Ready: break;
    }
    Uploaded entry;
    if (uploadBrowserPicture(file, size->first, size->second, entry)) warmed_.emplace(file, std::move(entry));
#else
    (void)file;
#endif
    return true;
}

SdlSpriteDrawer::Uploaded* SdlSpriteDrawer::upload(const Texture& texture) {
    auto [slot, stale] = uploads_.find(texture);
    if (!stale) return &slot.entry;
    bool waiting = false;
    if (uploadFromBrowser(texture, slot.entry, waiting)) return &slot.entry;
    if (waiting) return nullptr;
    const UploadSurface made = makeUploadSurface(texture);
    texture.releasePixels();  // pictures read from files keep no second copy
    SurfacePtr pixels(made.surface);
    slot.entry.texture.reset(SDL_CreateTexture(renderer_, kDrawFormat, SDL_TEXTUREACCESS_STATIC, pixels->w, pixels->h));
    if (!slot.entry.texture) throw std::runtime_error(std::string("cannot create texture: ") + SDL_GetError());
    SDL_SetTextureScaleMode(slot.entry.texture.get(), SDL_ScaleModeLinear);
    SDL_UpdateTexture(slot.entry.texture.get(), nullptr, pixels->pixels, pixels->pitch);
    slot.entry.opaque = made.opaque;
    return &slot.entry;
}

bool SdlSpriteDrawer::ready(const std::vector<DrawItem>& items) {
    uploads_.forgetDead();
    // Every upload first: a frame is drawn whole or not at all.
    bool all = true;
    for (const DrawItem& item : items) all &= upload(*item.texture) != nullptr;
    return all;
}

bool SdlSpriteDrawer::uploaded(const std::vector<DrawItem>& items) {
    for (const DrawItem& item : items)
        if (uploads_.find(*item.texture).second) return false;
    return true;
}

bool SdlSpriteDrawer::uploadSome(const std::vector<DrawItem>& items, std::size_t bytes) {
    std::size_t done = 0;
    for (const DrawItem& item : items) {
        const Texture& texture = *item.texture;
        if (!uploads_.find(texture).second || !upload(texture)) continue;
        done += static_cast<std::size_t>(texture.width()) * static_cast<std::size_t>(texture.height()) * 4;
        if (done >= bytes) break;
    }
    return done > 0;
}

void SdlSpriteDrawer::warmDrawing() {
    // Three pixels a side, as pictures are seldom a power of two wide.
    const TexturePtr target(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, 16, 16));
    const TexturePtr browsers(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, 3, 3));
    const TexturePtr own(SDL_CreateTexture(renderer_, kDrawFormat, SDL_TEXTUREACCESS_STATIC, 3, 3));
    if (!target || !browsers || !own) return;
    SDL_Texture* const before = SDL_GetRenderTarget(renderer_);
    SDL_BlendMode drawMode = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(renderer_, &drawMode);
    if (SDL_SetRenderTarget(renderer_, target.get()) != 0) return;
    const SDL_FRect to{0, 0, 16, 16};
    for (SDL_Texture* picture : {browsers.get(), own.get()}) {
        SDL_SetTextureScaleMode(picture, SDL_ScaleModeLinear);
        for (const SDL_BlendMode mode : {SDL_BLENDMODE_NONE, SDL_BLENDMODE_BLEND}) {
            SDL_SetTextureBlendMode(picture, mode);
            SDL_RenderCopyExF(renderer_, picture, nullptr, &to, 0, nullptr, SDL_FLIP_NONE);
        }
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRectF(renderer_, &to);
    SDL_RenderFlush(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, drawMode);
    SDL_SetRenderTarget(renderer_, before);
}

void SdlSpriteDrawer::drawItems(const std::vector<DrawItem>& items, const Camera& camera, const Viewport& view,
                                const SDL_Rect* within) {
    std::size_t first = 0;
    if (within) {
        // What the last opaque item over all of the area hides is not drawn: a GPU that
        // is emulated on the CPU pays for every pixel of every layer.
        for (std::size_t i = items.size(); i-- > 0;) {
            const ScreenCopy c = screenCopy(items[i], camera, view);
            if (!SDL_HasIntersection(&c.filled, within)) continue;
            if (plainOpaque(c, upload(*items[i].texture)->opaque) && fillsAll(c, *within)) {
                first = i;
                break;
            }
        }
        if (first == 0) {
            // Black (the clear ignores the clip) where the first item, when it is opaque,
            // does not surely cover the area.
            std::vector<SDL_Rect> black{*within};
            if (!items.empty()) {
                const ScreenCopy c = screenCopy(items.front(), camera, view);
                const SDL_Rect filled = surelyFilled(c);
                SDL_Rect hole;
                if (plainOpaque(c, upload(*items.front().texture)->opaque) && SDL_IntersectRect(&filled, within, &hole))
                    black = without(*within, hole);
            }
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
            if (!black.empty()) SDL_RenderFillRects(renderer_, black.data(), static_cast<int>(black.size()));
        }
    }
    for (std::size_t i = first; i < items.size(); ++i) {
        const DrawItem& item = items[i];
        const ScreenCopy c = screenCopy(item, camera, view);
        if (within && !SDL_HasIntersection(&c.filled, within)) continue;
        const Uploaded& u = *upload(*item.texture);
        SDL_Texture* texture = u.texture.get();
        SDL_SetTextureBlendMode(texture, plainOpaque(c, u.opaque) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture, c.a);
        const int flip = (c.flipX ? SDL_FLIP_HORIZONTAL : 0) | (c.flipY ? SDL_FLIP_VERTICAL : 0);
        SDL_RenderCopyExF(renderer_, texture, &c.source, &c.exact, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    }
}

bool SdlSpriteDrawer::draw(const std::vector<DrawItem>& items, const Camera& camera, const Viewport& view) {
    if (!ready(items)) return false;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const bool letterboxed = !view.fillsWindow();
    if (letterboxed) {
        if (!items.empty()) bars_.draw(items.front(), camera, view);
        const SDL_Rect clip = frameRect(view);
        SDL_RenderSetClipRect(renderer_, &clip);
    }
    drawItems(items, camera, view, nullptr);
    if (letterboxed) SDL_RenderSetClipRect(renderer_, nullptr);
    return true;
}

bool SdlSpriteDrawer::drawAreas(const std::vector<DrawItem>& items, const Camera& camera, const Viewport& view,
                                const std::vector<SDL_Rect>& areas) {
    if (!ready(items)) return false;
    // Each area as a whole frame is there.
    for (const SDL_Rect& area : areas) {
        SDL_RenderSetClipRect(renderer_, &area);
        drawItems(items, camera, view, &area);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    return true;
}

}  // namespace kel
