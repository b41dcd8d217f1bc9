#pragma once
#include <cstdint>
#include <vector>

#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/texture_cache.h"

namespace kel {

// Draws a draw list into a 32-bit surface on the CPU, as SDL's software renderer would
// (the same copies, linear scaling and blending): the software window and screenshots.
// Faster than going through the renderer because a sprite drawn at another size than
// its picture keeps its scaled copy from frame to frame, and opaque pictures drawn
// untinted are copied without blending.
class SurfaceSpriteDrawer {
public:
    void draw(const std::vector<DrawItem>& items, const Camera& camera, SDL_Surface* target);

private:
    struct Scaled {
        SDL_Rect source;
        int w, h;
        bool flipX, flipY;
        SurfacePtr surface;
        std::uint64_t usedInFrame;
    };
    struct Uploaded {
        SurfacePtr surface;
        bool opaque = false;
        std::vector<Scaled> scaled;
        explicit operator bool() const { return surface != nullptr; }
    };
    Uploaded& upload(const Texture& texture);
    SDL_Surface* scaledCopy(Uploaded& u, const SDL_Rect& source, int w, int h, bool flipX, bool flipY);
    void forgetUnusedCopies();

    TextureCache<Uploaded> uploads_;
    std::uint64_t frame_ = 0;
};

}  // namespace kel
