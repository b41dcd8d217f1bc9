#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/viewport.h"
#include "platform/sdl/draw_geometry.h"
#include "platform/sdl/heap_policy.h"
#include "platform/sdl/pixel_copy.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/surface_bars.h"
#include "platform/sdl/texture_cache.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/browser_pictures.h"
#endif

namespace kel {

// The window rows a target holds: from `top`, as many as the target has, of a window
// `windowHeight` tall (0: the target is the whole window).
struct TargetRows {
    int top = 0;
    int windowHeight = 0;
};

// Draws a draw list into a kDrawFormat surface on the CPU with the results of SDL's
// software renderer drawing it as SdlSpriteDrawer does (its rounding of rectangles,
// linear scaling and blending): the software window and screenshots. The frame goes
// to its place in the window; one that does not fill the window is clipped to its
// place and has bars beside it. Faster than going through the renderer: a sprite drawn
// at another size than its picture keeps its scaled copy from frame to frame, and each
// picture knows its clear, solid and partly clear runs of pixels.
//
// In the page, pictures the browser decodes stay with the page (web::browserPicturePixels):
// each frame takes from there the pixels of the blocks it draws, scaled as they are
// drawn, and the game's memory holds none of them between frames.
class SurfaceSpriteDrawer {
public:
    // Draws the whole window, or with `areas` (window rectangles inside the frame and
    // within the target's rows) only those: the target then holds the frame before, which
    // stays as it is outside them. False, drawing nothing, while a picture the frame
    // draws is still decoding in the page.
    bool draw(const std::vector<DrawItem>& items, const Camera& camera, const Viewport& view, SDL_Surface* target,
              const std::vector<SDL_Rect>& areas = {}, TargetRows rows = {});
    // Whether every picture read from a file that `items` draws is there to draw: false
    // while one decodes in the page (each is asked for, so that all come at once).
    bool ready(const std::vector<DrawItem>& items);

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
#ifdef __EMSCRIPTEN__
        std::optional<web::BrowserPixels> inPage;  // its pixels, kept by the page
        bool notInPage = false;                     // the page cannot give them
#endif
        explicit operator bool() const { return made; }
    };
    // A picture's part `source` drawn at w × h (mirrored as flipX, flipY) with its top
    // left corner at (x, y) in the window.
    struct Placed {
        SDL_Rect source;
        int w, h;
        bool flipX, flipY;
        int x, y;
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
#ifdef __EMSCRIPTEN__
    // Draws a picture the page keeps, within each of `regions` (window rectangles): the
    // block of its scaled part that falls there, made from the page's pixels.
    void drawFromPage(const Uploaded& u, const Placed& placed, const ScreenCopy& copy,
                      const std::vector<SDL_Rect>& regions, SDL_Surface* target);
#endif
    // The window's clear to black and bars, under where the first picture covers it;
    // with `areas`, only within them.
    void paintAround(const std::vector<DrawItem>& items, const Camera& camera, const Viewport& view,
                     const SDL_Rect& frame, const SDL_Rect& window, SDL_Surface* target,
                     const std::vector<SDL_Rect>& areas);
    // A window rectangle in the target's rows.
    SDL_Rect inTarget(SDL_Rect r) const {
        r.y -= top_;
        return r;
    }

    // Taken by the first picture a frame reads and held to the frame's end, so that the
    // buffers one picture's reading gives back (its decoder's, and the whole picture
    // when only copies are drawn) serve the next instead of being faulted in afresh. A
    // picture read whole of more than kSharedPixels is read apart (the heap first gives
    // back what it holds): its buffers would outgrow what the others leave.
    void reading(const Texture& texture, bool inBands) {
        if (inBands || static_cast<long>(texture.width()) * texture.height() <= kSharedPixels) {
            if (!reading_) reading_.emplace();
        } else {
            reading_.reset();
        }
    }
    static constexpr long kSharedPixels = 512 * 1024;
    std::optional<HeapReuse> reading_;

    TextureCache<Uploaded> uploads_;
    SurfaceBars bars_;
    std::uint64_t frame_ = 0;
    int top_ = 0;  // the window row of the target's first row, in this frame
    // Pixels of a picture the page keeps are drawn a block of at most this many at a time.
    static constexpr int kPiecePixels = 64 * 1024;
    std::vector<Uint32> piece_;        // a block of such a picture, as drawn
    std::vector<Uint32> pieceSource_;  // the page's pixels it is made from
};

}  // namespace kel
