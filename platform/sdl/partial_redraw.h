#pragma once
#include <SDL.h>

#include <vector>

#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/viewport.h"
#include "platform/sdl/surface_sprite_drawer.h"

namespace kel {

// Draws frame after frame into one target that keeps what it shows, and draws again
// only where the picture can have changed: the old and the new window rectangles of
// every item whose place, size, tint, picture (or its version) or place in the drawing
// order changed since the frame before. A new window size, a new first item (a new
// background, most often a new scene) or a first frame draws the whole window.
class PartialRedraw {
public:
    // Draws `items` into `target`, which holds the frame this drew last unless `whole`;
    // returns the window rectangles drawn, which do not overlap (the whole target when
    // all of it was drawn; none when nothing changed).
    std::vector<SDL_Rect> draw(const std::vector<DrawItem>& items, const Camera& camera, const Viewport& view,
                               SDL_Surface* target, bool whole);

    struct Drawn {
        DrawItem item;
        SDL_Rect dest;
        friend bool operator==(const Drawn& a, const Drawn& b) {
            return a.item == b.item && a.dest.x == b.dest.x && a.dest.y == b.dest.y && a.dest.w == b.dest.w &&
                   a.dest.h == b.dest.h;
        }
    };

private:
    SurfaceSpriteDrawer drawer_;
    std::vector<Drawn> last_;
    int lastWidth_ = 0, lastHeight_ = 0;
};

}  // namespace kel
