#include "platform/sdl/surface_sprite_drawer.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/sdl/draw_geometry.h"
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

}  // namespace

SurfaceSpriteDrawer::Uploaded& SurfaceSpriteDrawer::upload(const Texture& texture) {
    auto [slot, stale] = uploads_.find(texture);
    if (stale) {
        const UploadSurface made = makeUploadSurface(texture);
        slot.entry.surface.reset(made.surface);
        slot.entry.opaque = made.opaque;
        slot.entry.scaled.clear();
    }
    return slot.entry;
}

SDL_Surface* SurfaceSpriteDrawer::scaledCopy(Uploaded& u, const SDL_Rect& source, int w, int h, bool flipX,
                                             bool flipY) {
    for (Scaled& s : u.scaled)
        if (s.w == w && s.h == h && s.flipX == flipX && s.flipY == flipY && s.source.x == source.x &&
            s.source.y == source.y && s.source.w == source.w && s.source.h == source.h) {
            s.usedInFrame = frame_;
            return s.surface.get();
        }
    SurfacePtr copy(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, kDrawFormat));
    if (!copy) throw std::runtime_error(std::string("cannot make a surface: ") + SDL_GetError());
    SDL_Rect from = source;
    if (SDL_SoftStretchLinear(u.surface.get(), &from, copy.get(), nullptr) != 0)
        throw std::runtime_error(std::string("cannot scale a picture: ") + SDL_GetError());
    mirror(copy.get(), flipX, flipY);
    u.scaled.push_back({source, w, h, flipX, flipY, std::move(copy), frame_});
    return u.scaled.back().surface.get();
}

void SurfaceSpriteDrawer::forgetUnusedCopies() {
    uploads_.forgetDead();
    uploads_.forEach([&](Uploaded& u) {
        std::erase_if(u.scaled, [&](const Scaled& s) { return s.usedInFrame != frame_; });
    });
}

void SurfaceSpriteDrawer::draw(const std::vector<DrawItem>& items, const Camera& camera, SDL_Surface* target) {
    ++frame_;
    bool covered = false;
    if (!items.empty()) {
        const ScreenCopy first = screenCopy(items.front(), camera);
        covered = items.front().color == Color{} && !first.flipX && !first.flipY && first.dest.x <= 0 &&
                  first.dest.y <= 0 && first.dest.x + first.dest.w >= target->w &&
                  first.dest.y + first.dest.h >= target->h && upload(*items.front().texture).opaque;
    }
    if (!covered) SDL_FillRect(target, nullptr, SDL_MapRGBA(target->format, 0, 0, 0, 255));
    for (const DrawItem& item : items) {
        Uploaded& u = upload(*item.texture);
        ScreenCopy copy = screenCopy(item, camera);
        const SDL_Rect whole{0, 0, target->w, target->h};
        if (copy.dest.w <= 0 || copy.dest.h <= 0 || !SDL_HasIntersection(&copy.dest, &whole)) continue;
        SDL_Surface* from = u.surface.get();
        SDL_Rect source = copy.source;
        if (copy.flipX || copy.flipY || source.w != copy.dest.w || source.h != copy.dest.h) {
            from = scaledCopy(u, source, copy.dest.w, copy.dest.h, copy.flipX, copy.flipY);
            source = {0, 0, copy.dest.w, copy.dest.h};
        }
        const bool plain = copy.r == 255 && copy.g == 255 && copy.b == 255 && copy.a == 255;
        SDL_SetSurfaceBlendMode(from, plain && u.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceColorMod(from, copy.r, copy.g, copy.b);
        SDL_SetSurfaceAlphaMod(from, copy.a);
        SDL_BlitSurface(from, &source, target, &copy.dest);
    }
    forgetUnusedCopies();
}

}  // namespace kel
