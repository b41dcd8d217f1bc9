/*
 * Uploads the pictures of a draw list to an SDL renderer and draws them. Uploads are cached per
 * texture, and a missing or stale one is filled from a warmed picture, from the browser's decoder,
 * or from the texture's own pixels, in that order. While the browser still decodes, upload returns
 * null, and draw gives up before touching the screen. The functions that upload ahead of time
 * (warm, uploadSome) fill the same stores, so that a later draw finds the work done.
 */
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
        // Moved out before the erase, which would destroy the upload along with its map entry.
        Uploaded taken = std::move(warmed->second);
        warmed_.erase(warmed);
        // The warmed upload was sized from the file. If the texture has another size, it is
        // dropped here and the picture is asked for afresh.
        if (width == texture.width() && height == texture.height()) {
            entry = std::move(taken);
            return true;
        }
    }
    const web::BrowserPicture state = web::browserPicture(texture.file());
    // Tells two kinds of false apart: while decoding, the caller tries again in a later frame;
    // after a failure it makes the upload from the texture's own pixels.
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
    if (web::uploadBrowserPicture(file, entry.texture.get(), keepInPage_ ? &entry.inPage : nullptr)) return true;
    // Leaves the entry empty, so that a texture without a picture does not pass for an upload.
    entry.texture.reset();
#else
    (void)file, (void)width, (void)height, (void)entry;
#endif
    return false;
}

bool SdlSpriteDrawer::warm(const std::string& file) {
#ifdef __EMSCRIPTEN__
    if (!web::decodingInBrowser() || warmed_.count(file) != 0) return true;
    // No Texture is at hand here, so the size comes from the file itself.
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

// The pointer refers to the cache's own entry, so it must not be kept past a call that may drop
// entries, such as forgetUploads.
SdlSpriteDrawer::Uploaded* SdlSpriteDrawer::upload(const Texture& texture) {
    auto [slot, stale] = uploads_.find(texture);
    if (!stale) return &slot.entry;
    bool waiting = false;
    if (uploadFromBrowser(texture, slot.entry, waiting)) return &slot.entry;
    if (waiting) return nullptr;
    const UploadSurface made = makeUploadSurface(texture);
    texture.releasePixels();  // pictures read from files keep no second copy
    // Takes ownership at once, so that the throw below still frees the surface. SDL_UpdateTexture
    // copies the pixels, and the surface goes when the function returns.
    SurfacePtr pixels(made.surface);
    slot.entry.texture.reset(SDL_CreateTexture(renderer_, kDrawFormat, SDL_TEXTUREACCESS_STATIC, pixels->w, pixels->h));
    if (!slot.entry.texture) throw std::runtime_error(std::string("cannot create texture: ") + SDL_GetError());
    SDL_SetTextureScaleMode(slot.entry.texture.get(), SDL_ScaleModeLinear);
    SDL_UpdateTexture(slot.entry.texture.get(), nullptr, pixels->pixels, pixels->pitch);
    slot.entry.opaque = made.opaque;
#ifdef __EMSCRIPTEN__
    if (keepInPage_) {
        slot.entry.inPage.emplace(web::keepPixelsInPage(pixels.get()));
        slot.entry.blueFirst = true;
    }
#endif
    return &slot.entry;
}

#ifdef __EMSCRIPTEN__
// Uploads nothing. The result holds a reference to the cached pixels, so use it before the entry
// is uploaded again or forgotten.
std::optional<SdlSpriteDrawer::InPage> SdlSpriteDrawer::inPage(const Texture& texture) {
    auto [slot, stale] = uploads_.find(texture);
    if (stale || !slot.entry.inPage) return std::nullopt;
    return InPage{*slot.entry.inPage, slot.entry.opaque, slot.entry.blueFirst};
}
#endif

bool SdlSpriteDrawer::ready(const std::vector<DrawItem>& items) {
    uploads_.forgetDead();
    // Every upload first: a frame is drawn whole or not at all.
    bool all = true;
    // The &= still calls upload after one picture has come back null; a short-circuiting && would
    // leave the later ones unasked until another frame.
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
        // Counts four bytes a pixel and checks the limit after adding, so one large picture can
        // pass it: with a limit of 2 MiB, a 1024 by 512 picture reaches it alone, while 512 by 512
        // ones go two to a call.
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
    // Gives up before any renderer state has changed.
    if (!target || !browsers || !own) return;
    // The render target and blend mode are put back at the end, so the next frame starts from the
    // state it expects.
    SDL_Texture* const before = SDL_GetRenderTarget(renderer_);
    SDL_BlendMode drawMode = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(renderer_, &drawMode);
    if (SDL_SetRenderTarget(renderer_, target.get()) != 0) return;
    const SDL_FRect to{0, 0, 16, 16};
    for (SDL_Texture* picture : {browsers.get(), own.get()}) {
        // The same filtering as real uploads get, so that the warmed drawing matches theirs.
        SDL_SetTextureScaleMode(picture, SDL_ScaleModeLinear);
        for (const SDL_BlendMode mode : {SDL_BLENDMODE_NONE, SDL_BLENDMODE_BLEND}) {
            SDL_SetTextureBlendMode(picture, mode);
            SDL_RenderCopyExF(renderer_, picture, nullptr, &to, 0, nullptr, SDL_FLIP_NONE);
        }
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRectF(renderer_, &to);
    // SDL queues its drawing commands; this hands them to the driver while the small target and
    // textures still exist.
    SDL_RenderFlush(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, drawMode);
    SDL_SetRenderTarget(renderer_, before);
}

bool SdlSpriteDrawer::draw(const std::vector<DrawItem>& items, const Camera& camera, const Viewport& view) {
    // Comes before the clear, so that a false return leaves the last frame as it was.
    if (!ready(items)) return false;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const bool letterboxed = !view.fillsWindow();
    if (letterboxed) {
        // The bars lie outside the frame's place, so they are drawn before the clip is set.
        if (!items.empty()) bars_.draw(items.front(), camera, view);
        const SDL_Rect clip = frameRect(view);
        SDL_RenderSetClipRect(renderer_, &clip);
    }
    for (const DrawItem& item : items) {
        const ScreenCopy c = screenCopy(item, camera, view);
        // Not null here, as ready has just had every item's upload succeed.
        const Uploaded& u = *upload(*item.texture);
        SDL_Texture* texture = u.texture.get();
        // Blend mode, tint and alpha belong to the texture, not to the copy. They are set for each
        // item, or a second item with the same picture would inherit the first one's tint.
        SDL_SetTextureBlendMode(texture, plainOpaque(c, u.opaque) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture, c.a);
        // Both flips may be set together; the cast is needed because the combined value has no
        // enumerator of its own.
        const int flip = (c.flipX ? SDL_FLIP_HORIZONTAL : 0) | (c.flipY ? SDL_FLIP_VERTICAL : 0);
        SDL_RenderCopyExF(renderer_, texture, &c.source, &c.exact, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    }
    // The clip would otherwise stay on the renderer and cut off the next frame's bars.
    if (letterboxed) SDL_RenderSetClipRect(renderer_, nullptr);
    return true;
}

}  // namespace kel
