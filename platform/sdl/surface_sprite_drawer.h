#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/viewport.h"
#include "platform/sdl/pixel_copy.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/surface_bars.h"
#include "platform/sdl/texture_cache.h"

namespace kel {

// Draws a draw list into a kDrawFormat surface on the CPU with the results of SDL's
// software renderer drawing it as SdlSpriteDrawer does (its rounding of rectangles,
// linear scaling and blending): the software window and screenshots. The frame goes
// to its place in the window; one that does not fill the window is clipped to its
// place and has bars beside it. Faster than going through the renderer: a sprite drawn
// at another size than its picture keeps its scaled copy from frame to frame, and each
// picture knows its clear, solid and partly clear runs of pixels.
class SurfaceSpriteDrawer {
public:
    void draw(const std::vector<DrawItem>& items, const Camera& camera, const Viewport& view, SDL_Surface* target);

private:
    struct Scaled {
        SDL_Rect source;
        int w, h;
        bool flipX, flipY;
        SurfacePtr surface;
        AlphaRuns runs;
        std::uint64_t usedInFrame;
    };
    struct Uploaded {
        SurfacePtr surface;
        std::optional<AlphaRuns> runs;
        bool opaque = false;
        std::vector<Scaled> scaled;
        explicit operator bool() const { return surface != nullptr; }
    };
    Uploaded& upload(const Texture& texture);
    Scaled& scaledCopy(Uploaded& u, const SDL_Rect& source, int w, int h, bool flipX, bool flipY);
    void forgetUnusedCopies();
    void paintAround(const std::vector<DrawItem>& items, const Camera& camera, const Viewport& view,
                     const SDL_Rect& frame, SDL_Surface* target);

    TextureCache<Uploaded> uploads_;
    SurfaceBars bars_;
    std::uint64_t frame_ = 0;
};

}  // namespace kel
