#pragma once
#include <SDL.h>

#include <vector>

#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/viewport.h"

namespace kel {

// For frame after frame drawn into one target that keeps what it shows: where the
// picture can have changed, to be drawn again there only. That is the old and the new
// window rectangles of every item whose place, size, tint, picture (or its version) or
// place in the drawing order changed since the frame before. A new window size, a new
// first item (a new background, most often a new scene) or a first frame is the whole
// window.
class PartialRedraw {
public:
    // The pixels an item covers: its whole-pixel rectangle, as the software drawers fill
    // it, or every pixel its exact rectangle touches, as a GPU may fill them.
    enum class Coverage { WholePixels, Touched };
    explicit PartialRedraw(Coverage coverage = Coverage::WholePixels) : coverage_(coverage) {}

    // The window rectangles to draw `items` in, given that the target holds the frame
    // of the last call unless `whole`; they do not overlap (the whole window when all of
    // it is to be drawn; none when nothing changed). Each call is a frame drawn.
    std::vector<SDL_Rect> changes(const std::vector<DrawItem>& items, const Camera& camera, const Viewport& view,
                                  bool whole);

    struct Drawn {
        DrawItem item;
        SDL_Rect dest;
        friend bool operator==(const Drawn& a, const Drawn& b) {
            return a.item == b.item && a.dest.x == b.dest.x && a.dest.y == b.dest.y && a.dest.w == b.dest.w &&
                   a.dest.h == b.dest.h;
        }
    };

private:
    Coverage coverage_;
    std::vector<Drawn> last_;
    int lastWidth_ = 0, lastHeight_ = 0;
};

}  // namespace kel
