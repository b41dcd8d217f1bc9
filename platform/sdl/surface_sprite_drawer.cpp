#include "platform/sdl/surface_sprite_drawer.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/sdl/draw_geometry.h"
#include "platform/sdl/row_stretch.h"
#include "platform/sdl/upload_surface.h"

namespace kel {

namespace {

// A horizontal or vertical mirror image of a surface, in place.
void mirror(SDL_Surface* s, bool flipX, bool flipY) {
    auto* base = static_cast<Uint8*>(s->pixels);
    if (flipX)
        for (int y = 0; y < s->h; ++y) {
            auto* line = reinterpret_cast<Uint32*>(base + static_cast<std::ptrdiff_t>(y) * s->pitch);
            std::reverse(line, line + s->w);
        }
    if (flipY)
        for (int y = 0; y < s->h / 2; ++y)
            std::swap_ranges(base + static_cast<std::ptrdiff_t>(y) * s->pitch,
                             base + static_cast<std::ptrdiff_t>(y) * s->pitch + s->w * 4,
                             base + static_cast<std::ptrdiff_t>(s->h - 1 - y) * s->pitch);
}

bool inside(const SDL_Rect& r, const SDL_Rect& outer) {
    return r.x >= outer.x && r.y >= outer.y && r.x + r.w <= outer.x + outer.w && r.y + r.h <= outer.y + outer.h;
}

}  // namespace

SurfaceSpriteDrawer::Uploaded& SurfaceSpriteDrawer::upload(const Texture& texture) {
    auto [slot, stale] = uploads_.find(texture);
    if (stale) {
        slot.entry = Uploaded{};
        slot.entry.made = true;
    }
    return slot.entry;
}

bool SurfaceSpriteDrawer::opaque(Uploaded& u, const Texture& texture) {
    if (!u.opaqueKnown && fileSaysOpaque(texture)) u.opaque = u.opaqueKnown = true;
    if (!u.opaqueKnown) picture(u, texture);
    return u.opaque;
}

SDL_Surface* SurfaceSpriteDrawer::picture(Uploaded& u, const Texture& texture) {
    if (!u.surface) {
        // Needed twice in one frame (at several sizes): it stays until the frame ends.
        if (u.madeFrame == frame_) u.keepFrame = frame_;
        reading(texture, false);
        const UploadSurface made = makeUploadSurface(texture);
        texture.releasePixels();  // pictures read from files keep no second copy
        u.surface.reset(made.surface);
        u.opaque = made.opaque;
        u.opaqueKnown = true;
        u.runs.reset();
        u.madeFrame = frame_;
    }
    return u.surface.get();
}

SurfaceSpriteDrawer::Scaled& SurfaceSpriteDrawer::scaledCopy(Uploaded& u, const Texture& texture,
                                                             const SDL_Rect& source, int w, int h, bool flipX,
                                                             bool flipY) {
    for (Scaled& s : u.scaled)
        if (s.w == w && s.h == h && s.flipX == flipX && s.flipY == flipY && s.source.x == source.x &&
            s.source.y == source.y && s.source.w == source.w && s.source.h == source.h) {
            s.usedInFrame = frame_;
            return s;
        }
    // Copies this frame has not drawn would go at its end; they go now, before the new
    // one is made.
    std::erase_if(u.scaled, [&](const Scaled& s) { return s.usedInFrame != frame_; });
    if (u.copyFrame != frame_) u.copyStreak = u.copyFrame + 1 == frame_ ? u.copyStreak + 1 : 1;
    u.copyFrame = frame_;
    // A large whole picture stored in bands, not held and let go of once copied, is read
    // straight into its copy, a band at a time (unless this frame made it already: then
    // it stays, as below). Others are read whole.
    SurfacePtr copy;
    const bool whole = source.x == 0 && source.y == 0 && source.w == texture.width() && source.h == texture.height();
    const bool banded = static_cast<long>(texture.width()) * texture.height() >= kBandedPixels;
    if (!u.surface && whole && banded && u.directFrame != frame_ && u.madeFrame != frame_ &&
        u.copyStreak < kStreakThatKeeps) {
        reading(texture, true);
        const UploadSurface made = readScaledUploadSurface(texture, w, h);
        if (made.surface) {
            copy.reset(made.surface);
            u.opaque = made.opaque;
            u.opaqueKnown = true;
            u.madeFrame = frame_;
        }
    }
    if (!copy) {
        // The picture is read first, so that the decoder's memory is gone before the
        // copy's comes.
        SDL_Surface* full = picture(u, texture);
        copy.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, kDrawFormat));
        if (!copy) throw std::runtime_error(std::string("cannot make a surface: ") + SDL_GetError());
        SDL_Rect from = source;
        if (SDL_SoftStretchLinear(full, &from, copy.get(), nullptr) != 0)
            throw std::runtime_error(std::string("cannot scale a picture: ") + SDL_GetError());
    }
    mirror(copy.get(), flipX, flipY);
    AlphaRuns runs(copy.get(), u.opaque);  // scaling solid pixels gives solid pixels
    u.scaled.push_back({source, w, h, flipX, flipY, std::move(copy), std::move(runs), frame_});
    // A picture drawn only through copies goes as soon as its copy is made, unless it
    // keeps changing size (copies made frame after frame) or is needed again this frame.
    if (u.directFrame != frame_ && u.keepFrame != frame_ && u.copyStreak < kStreakThatKeeps) {
        u.surface.reset();
        u.runs.reset();
    }
    return u.scaled.back();
}

// Copies not drawn in this frame go, and so do the whole pictures that it neither drew
// at their own size nor copied.
void SurfaceSpriteDrawer::forgetUnused() {
    uploads_.forgetDead();
    uploads_.forEach([&](Uploaded& u) {
        std::erase_if(u.scaled, [&](const Scaled& s) { return s.usedInFrame != frame_; });
        if (u.surface && u.directFrame != frame_ && u.copyFrame != frame_) {
            u.surface.reset();
            u.runs.reset();
        }
    });
}

void SurfaceSpriteDrawer::paintAround(const std::vector<DrawItem>& items, const Camera& camera, const Viewport& view,
                                      const SDL_Rect& frame, const SDL_Rect& window, SDL_Surface* target,
                                      const std::vector<SDL_Rect>& areas) {
    // An untinted opaque first picture (the background) is drawn over whatever is
    // below it: only the rest of the window needs clearing to black and, around a
    // frame that does not fill the window, the bars.
    SDL_Rect covered{0, 0, 0, 0};
    if (!items.empty() && items.front().color == Color{} && opaque(upload(*items.front().texture), *items.front().texture)) {
        const ScreenCopy first = screenCopy(items.front(), camera, view);
        if (!SDL_IntersectRect(&first.dest, &frame, &covered)) covered = {0, 0, 0, 0};
    }
    const SDL_Rect& whole = window;
    const Uint32 black = SDL_MapRGBA(target->format, 0, 0, 0, 255);
    const bool bars = !view.fillsWindow() && !items.empty();
    const auto fill = [&](const SDL_Rect& part) {
        const SDL_Rect there = inTarget(part);
        SDL_SetClipRect(target, &there);
        SDL_FillRect(target, &there, black);
        if (bars) bars_.draw(items.front(), camera, view, target, top_);
    };
    const auto paint = [&](const SDL_Rect& strip) {
        if (strip.w <= 0 || strip.h <= 0) return;
        if (areas.empty()) return fill(strip);
        for (const SDL_Rect& area : areas)
            if (SDL_Rect part; SDL_IntersectRect(&strip, &area, &part)) fill(part);
    };
    if (covered.w == 0 || covered.h == 0) {
        paint(whole);
    } else {
        paint({0, 0, whole.w, covered.y});
        paint({0, covered.y + covered.h, whole.w, whole.h - covered.y - covered.h});
        paint({0, covered.y, covered.x, covered.h});
        paint({covered.x + covered.w, covered.y, whole.w - covered.x - covered.w, covered.h});
    }
    SDL_SetClipRect(target, nullptr);
}

bool SurfaceSpriteDrawer::ready(const std::vector<DrawItem>& items) {
#ifdef __EMSCRIPTEN__
    bool ready = true;
    for (const DrawItem& item : items) {
        const Texture& t = *item.texture;
        Uploaded& u = upload(t);
        if (u.inPage || u.notInPage) continue;
        if (t.width() < 2 || t.height() < 2) {
            u.notInPage = true;
            continue;
        }
        if (web::decodingInBrowser() && !t.file().empty() && !t.pixelsHeld() && t.edgesPadded()) {
            const web::BrowserPicture state = web::browserPicturePixels(t.file());
            if (state == web::BrowserPicture::Decoding) ready = false;
            if (state == web::BrowserPicture::Ready) {
                u.inPage.emplace(t.file());
                u.opaque = web::browserPictureOpaque(t.file());
                u.opaqueKnown = true;
            }
            if (state != web::BrowserPicture::Failed) continue;
        }
        // Made by the game, or decoded by it: its pixels go to the page as to a GPU.
        const UploadSurface made = makeUploadSurface(t);
        const SurfacePtr surface(made.surface);
        t.releasePixels();  // pictures read from files keep no second copy
        u.inPage.emplace(web::keepPixelsInPage(surface.get()));
        u.opaque = made.opaque;
        u.opaqueKnown = true;
    }
    return ready;
#else
    (void)items;
    return true;
#endif
}

#ifdef __EMSCRIPTEN__
void SurfaceSpriteDrawer::drawFromPage(const Uploaded& u, const Placed& placed, const ScreenCopy& copy,
                                       const std::vector<SDL_Rect>& regions, SDL_Surface* target) {
    const SDL_Rect at{placed.x, placed.y, placed.w, placed.h};
    const bool resized = placed.w != placed.source.w || placed.h != placed.source.h;
    for (const SDL_Rect& region : regions) {
        SDL_Rect part;
        if (!SDL_IntersectRect(&region, &at, &part)) continue;
        // A strip of rows at a time, so that what a block is made in stays small.
        const int stripRows = std::max(1, kPiecePixels / part.w);
        for (int y = part.y; y < part.y + part.h; y += stripRows) {
            const SDL_Rect strip{part.x, y, part.w, std::min(stripRows, part.y + part.h - y)};
            // The block of the drawn picture there, in the unmirrored scaled part.
            SDL_Rect block{strip.x - placed.x, strip.y - placed.y, strip.w, strip.h};
            if (placed.flipX) block.x = placed.w - block.x - block.w;
            if (placed.flipY) block.y = placed.h - block.y - block.h;
            piece_.resize(static_cast<std::size_t>(strip.w) * strip.h);
            if (!resized) {
                web::copyBrowserPicturePixels(u.inPage->path(),
                                              {placed.source.x + block.x, placed.source.y + block.y, block.w, block.h},
                                              piece_.data(), strip.w, u.opaque);
            } else {
                PartStretch stretch(placed.source.w, placed.source.h, placed.w, placed.h, block);
                SDL_Rect needed = stretch.sourceNeeded();
                pieceSource_.resize(static_cast<std::size_t>(needed.w) * needed.h);
                needed.x += placed.source.x;
                needed.y += placed.source.y;
                web::copyBrowserPicturePixels(u.inPage->path(), needed, pieceSource_.data(), needed.w, u.opaque);
                stretch.write(pieceSource_.data(), needed.w, piece_.data(), strip.w);
            }
            const SurfacePtr piece(
                SDL_CreateRGBSurfaceWithFormatFrom(piece_.data(), strip.w, strip.h, 32, strip.w * 4, kDrawFormat));
            if (!piece) throw std::runtime_error(std::string("cannot make a surface: ") + SDL_GetError());
            mirror(piece.get(), placed.flipX, placed.flipY);
            const AlphaRuns runs(piece.get(), u.opaque);
            const SDL_Rect there = inTarget(strip);
            SDL_SetClipRect(target, &there);
            copyPixels(piece.get(), runs, 0, 0, strip.w, strip.h, target, there.x, there.y, copy.r, copy.g, copy.b,
                       copy.a);
        }
    }
}
#endif

bool SurfaceSpriteDrawer::draw(const std::vector<DrawItem>& items, const Camera& camera, const Viewport& view,
                               SDL_Surface* target, const std::vector<SDL_Rect>& areas, TargetRows rows) {
    if (!ready(items)) return false;
    ++frame_;
    // The heap goes back to its rules when the frame ends, drawn or not.
    const struct FrameEnd {
        std::optional<HeapReuse>& reading;
        ~FrameEnd() { reading.reset(); }
    } frameEnd{reading_};
    top_ = rows.top;
    const SDL_Rect frame = frameRect(view);
    // Window rectangles: the window, and the frame within it.
    const SDL_Rect whole{0, 0, target->w, rows.windowHeight > 0 ? rows.windowHeight : target->h};
    SDL_Rect clip;
    SDL_IntersectRect(&frame, &whole, &clip);
    paintAround(items, camera, view, frame, whole, target, areas);
    const SDL_Rect frameThere = inTarget(frame);
    SDL_SetClipRect(target, &frameThere);
    // Where pictures the page keeps are drawn: the areas within the frame, or all of it.
    std::vector<SDL_Rect> regions;
    for (const SDL_Rect& area : areas)
        if (SDL_Rect part; SDL_IntersectRect(&area, &clip, &part)) regions.push_back(part);
    if (areas.empty()) regions.push_back(clip);
    // A picture's pixels go to the frame, or to each area within it. Every item is looked
    // up all the same, so that the copies and pictures the frame shows stay kept.
    const auto put = [&](const SDL_Surface* from, const AlphaRuns& runs, int sx, int sy, int w, int h, int dx, int dy,
                         const ScreenCopy& c) {
        if (areas.empty()) {
            copyPixels(from, runs, sx, sy, w, h, target, dx, dy - top_, c.r, c.g, c.b, c.a);
            return;
        }
        const SDL_Rect placed{dx, dy, w, h};
        for (const SDL_Rect& part : regions) {
            if (!SDL_HasIntersection(&part, &placed)) continue;
            const SDL_Rect there = inTarget(part);
            SDL_SetClipRect(target, &there);
            copyPixels(from, runs, sx, sy, w, h, target, dx, dy - top_, c.r, c.g, c.b, c.a);
        }
        SDL_SetClipRect(target, &frameThere);
    };
    for (const DrawItem& item : items) {
        Uploaded& u = upload(*item.texture);
        const ScreenCopy copy = screenCopy(item, camera, view);
        SDL_Rect source = copy.source;
        const SDL_Rect pictureRect{0, 0, item.texture->width(), item.texture->height()};
        if (!SDL_IntersectRect(&source, &pictureRect, &source)) continue;
        if (copy.dest.w <= 0 || copy.dest.h <= 0 || !SDL_HasIntersection(&copy.dest, &clip)) continue;
        const bool flipped = copy.flipX || copy.flipY, resized = source.w != copy.dest.w || source.h != copy.dest.h;
#ifdef __EMSCRIPTEN__
        if (u.inPage) {
            Placed placed{source, copy.dest.w, copy.dest.h, copy.flipX, copy.flipY, copy.dest.x, copy.dest.y};
            if (resized && !flipped && inside(copy.dest, whole) && !inside(copy.dest, clip)) {
                const ClippedCopy part = clipScaledCopy(source, copy.dest, clip, pictureRect);
                if (part.dest.w <= 0 || part.dest.h <= 0 || part.source.w <= 0 || part.source.h <= 0) continue;
                placed = {part.source, part.dest.w, part.dest.h, false, false, part.dest.x, part.dest.y};
            }
            drawFromPage(u, placed, copy, regions, target);
            SDL_SetClipRect(target, &frameThere);
            continue;
        }
#endif
        if (resized && !flipped && inside(copy.dest, whole) && !inside(copy.dest, clip)) {
            const ClippedCopy part = clipScaledCopy(source, copy.dest, clip, pictureRect);
            if (part.dest.w <= 0 || part.dest.h <= 0 || part.source.w <= 0 || part.source.h <= 0) continue;
            const Scaled& scaled = scaledCopy(u, *item.texture, part.source, part.dest.w, part.dest.h, false, false);
            put(scaled.surface.get(), scaled.runs, 0, 0, part.dest.w, part.dest.h, part.dest.x, part.dest.y, copy);
        } else if (flipped || resized) {
            const Scaled& scaled = scaledCopy(u, *item.texture, source, copy.dest.w, copy.dest.h, copy.flipX, copy.flipY);
            put(scaled.surface.get(), scaled.runs, 0, 0, copy.dest.w, copy.dest.h, copy.dest.x, copy.dest.y, copy);
        } else {
            SDL_Surface* own = picture(u, *item.texture);
            u.directFrame = frame_;
            if (!u.runs) u.runs.emplace(own, u.opaque);
            put(own, *u.runs, source.x, source.y, source.w, source.h, copy.dest.x, copy.dest.y, copy);
        }
    }
    SDL_SetClipRect(target, nullptr);
    forgetUnused();
    return true;
}

}  // namespace kel
