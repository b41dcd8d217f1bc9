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
    // Draws the whole window, or with `areas` (window rectangles inside the frame) only
    // those: the target then holds the frame before, which stays as it is outside them.
    void draw(const std::vector<DrawItem>& items, const Camera& camera, const Viewport& view, SDL_Surface* target,
              const std::vector<SDL_Rect>& areas = {});

private:
    struct Scaled {
        SDL_Rect source;
        int w, h;
        bool flipX, flipY;
        SurfacePtr surface;
        AlphaRuns runs;
        std::uint64_t usedInFrame;
    };
    // What the drawer holds of a picture. The whole picture at its own size stays
    // while frames draw it so, or make copies of it frame after frame (it changes size);
    // a picture drawn only through its copies is let go of once they are made, and made
    // again (read from its file) when a later frame needs a copy it lacks.
    struct Uploaded {
        SurfacePtr surface;  // the whole picture, or null while let go of
        std::optional<AlphaRuns> runs;
        bool made = false;
        bool opaque = false;
        bool opaqueKnown = false;
        std::uint64_t directFrame = 0;  // the last frame that drew it at its own size
        std::uint64_t madeFrame = 0;    // the last frame that made the whole picture
        std::uint64_t keepFrame = 0;    // a frame that made it twice keeps it to its end
        std::uint64_t copyFrame = 0;    // the last frame that made a copy of it
        int copyStreak = 0;             // frames in a row, up to copyFrame, that made one
        std::vector<Scaled> scaled;
        explicit operator bool() const { return made; }
    };
    // The third frame in a row that makes a copy of a picture keeps the whole picture.
    static constexpr int kStreakThatKeeps = 3;
    // Pictures of this many pixels and more (4 MiB), drawn only scaled, are read into
    // their copy a band of rows at a time when their file holds them in bands.
    static constexpr long kBandedPixels = 1024 * 1024;
    // The drawer's entry for a picture; nothing is read until it is drawn.
    Uploaded& upload(const Texture& texture);
    // The whole picture at its own size, made again if it was let go of.
    SDL_Surface* picture(Uploaded& u, const Texture& texture);
    // Whether every pixel is solid: from the file where it says so, else as read.
    bool opaque(Uploaded& u, const Texture& texture);
    Scaled& scaledCopy(Uploaded& u, const Texture& texture, const SDL_Rect& source, int w, int h, bool flipX,
                       bool flipY);
    void forgetUnused();
    // The window's clear to black and bars, under where the first picture covers it;
    // with `areas`, only within them.
    void paintAround(const std::vector<DrawItem>& items, const Camera& camera, const Viewport& view,
                     const SDL_Rect& frame, SDL_Surface* target, const std::vector<SDL_Rect>& areas);

    TextureCache<Uploaded> uploads_;
    SurfaceBars bars_;
    std::uint64_t frame_ = 0;
};

}  // namespace kel
