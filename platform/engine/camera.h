#pragma once
#include "platform/engine/geometry.h"

namespace kel {

// The orthographic main camera: centred on the world origin, `halfHeight` world
// units from the centre to the top edge, filling a screen of the given pixels.
class Camera {
public:
    float halfHeight = 5;
    // Screen pixels per density-independent pixel (1 dp is one pixel at 160 pixels an
    // inch; a page's CSS pixel).
    float pixelsPerDp = 1;

    void setScreen(int width, int height) { width_ = width; height_ = height; }
    int screenWidth() const { return width_; }
    int screenHeight() const { return height_; }
    float pixelsPerUnit() const { return static_cast<float>(height_) / (2 * halfHeight); }

    // Screen pixels (origin top-left, y down) to world units (origin centre, y up); z is kept.
    Vec3 screenToWorld(Vec3 screen) const {
        const float ppu = pixelsPerUnit();
        return {(screen.x - width_ * 0.5f) / ppu, (height_ * 0.5f - screen.y) / ppu, screen.z};
    }
    // The screen in world units.
    Bounds worldBounds() const {
        const float halfW = width_ / pixelsPerUnit() / 2;
        return {-halfW, -halfHeight, halfW, halfHeight};
    }
    // World units of `dp` density-independent pixels.
    float unitsOfDp(float dp) const { return dp * pixelsPerDp / pixelsPerUnit(); }
    Vec2 worldToScreen(Vec2 world) const {
        const float ppu = pixelsPerUnit();
        return {width_ * 0.5f + world.x * ppu, height_ * 0.5f - world.y * ppu};
    }

private:
    int width_ = 1080;
    int height_ = 1920;
};

}  // namespace kel
