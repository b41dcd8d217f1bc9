#pragma once
#include "platform/engine/geometry.h"

namespace kel {

struct PixelSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

// The parts of a window's edges that the device's own controls may cover (a notch,
// rounded corners, a gesture bar), in pixels: the safe area is what lies inside them.
struct Insets {
    int left = 0, top = 0, right = 0, bottom = 0;
    friend bool operator==(const Insets&, const Insets&) = default;
};
// The window without its insets (never less than a pixel each way).
PixelSize safeSize(PixelSize window, Insets insets);

// The game's screen in a window: the largest centred area whose aspect (width to
// height) is at most 5:8. A window of that shape or narrower is the screen whole.
// (Wider, the scenes' boards, sized by the screen's width, would reach the buttons
// below them and the banner.)
PixelSize portraitArea(PixelSize window);

// How a frame of the game's screen sits in a window (both in pixels, origin top-left,
// y down): scaled to fit whole into the window's safe area, centred in it on whole
// pixels; the rest of the window, insets included, is bars. A frame the safe area's
// portrait area shows at scale 1.
class Viewport {
public:
    Viewport(PixelSize window, PixelSize frame, Insets insets = {});

    PixelSize window() const { return window_; }
    PixelSize frame() const { return frame_; }
    float scale() const { return scale_; }
    Vec2 offset() const { return offset_; }
    // True when the frame covers the whole window: no bars, no mapping.
    bool fillsWindow() const;

    Vec2 toWindow(Vec2 framePoint) const;
    Vec2 toFrame(Vec2 windowPoint) const;
    // Whether a window point lies on the frame rather than on a bar (a touch on a bar
    // reaches nothing). Without bars every point counts, as the window is the frame.
    bool onFrame(Vec2 windowPoint) const;

private:
    PixelSize window_;
    PixelSize frame_;
    float scale_ = 1;
    Vec2 offset_;
};

}  // namespace kel
