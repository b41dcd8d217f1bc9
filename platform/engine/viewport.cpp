/*
 * Fits the game's frame into a window and maps points both ways with one scale and one offset,
 * skipping the arithmetic when the two sizes are equal.
 */
#include "platform/engine/viewport.h"

#include <algorithm>
#include <cmath>

namespace kel {

PixelSize portraitArea(PixelSize window) {
    if (window.width <= 0 || window.height <= 0) return window;
    // Compares width / height with 5 / 8 by cross-multiplying, which avoids rounding: 1080x1920
    // gives 8640 <= 9600 and stays whole, while 1920x1080 is cut to 675x1080.
    if (static_cast<long long>(window.width) * 8 <= static_cast<long long>(window.height) * 5) return window;
    return {std::max(1, static_cast<int>(static_cast<long long>(window.height) * 5 / 8)), window.height};
}

PixelSize safeSize(PixelSize window, Insets insets) {
    return {std::max(1, window.width - insets.left - insets.right),
            std::max(1, window.height - insets.top - insets.bottom)};
}

Viewport::Viewport(PixelSize window, PixelSize frame, Insets insets) : window_(window), frame_(frame) {
    if (fillsWindow() || frame.width <= 0 || frame.height <= 0) return;
    const PixelSize safe = insets == Insets{} ? window : safeSize(window, insets);
    // The smaller ratio lets both sides fit. A 500x800 frame in a 503x800 window gets scale 1 and
    // a left offset of 1, floored from 1.5.
    scale_ = std::min(static_cast<float>(safe.width) / frame.width, static_cast<float>(safe.height) / frame.height);
    offset_ = {insets.left + std::floor((safe.width - frame.width * scale_) / 2),
               insets.top + std::floor((safe.height - frame.height * scale_) / 2)};
}

bool Viewport::fillsWindow() const { return window_ == frame_; }

Vec2 Viewport::toWindow(Vec2 p) const {
    if (fillsWindow()) return p;
    return {offset_.x + p.x * scale_, offset_.y + p.y * scale_};
}

Vec2 Viewport::toFrame(Vec2 p) const {
    if (fillsWindow()) return p;
    return {(p.x - offset_.x) / scale_, (p.y - offset_.y) / scale_};
}

bool Viewport::onFrame(Vec2 windowPoint) const {
    if (fillsWindow()) return true;
    const Vec2 p = toFrame(windowPoint);
    // The far edges are exclusive, as for pixel indexes.
    return p.x >= 0 && p.y >= 0 && p.x < frame_.width && p.y < frame_.height;
}

}  // namespace kel
