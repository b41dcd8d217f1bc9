#include "platform/sdl/draw_geometry.h"

#include <algorithm>
#include <cmath>

namespace kel {

namespace {

Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

}  // namespace

ScreenCopy screenCopy(const DrawItem& item, const Camera& camera, const Viewport& view) {
    const float ppu = camera.pixelsPerUnit() * view.scale();
    const int texHeight = item.texture->height();
    ScreenCopy c;
    c.source = {static_cast<int>(item.source.x), static_cast<int>(texHeight - item.source.y - item.source.h),
                static_cast<int>(item.source.w), static_cast<int>(item.source.h)};
    const Vec2 topLeft = view.toWindow(camera.worldToScreen({item.world.minX, item.world.maxY}));
    c.exact = {topLeft.x, topLeft.y, item.world.width() * ppu, item.world.height() * ppu};
    c.dest = {static_cast<int>(c.exact.x), static_cast<int>(c.exact.y), static_cast<int>(c.exact.w),
              static_cast<int>(c.exact.h)};
    c.flipX = item.flipX;
    c.flipY = item.flipY;
    c.r = channel(item.color.r);
    c.g = channel(item.color.g);
    c.b = channel(item.color.b);
    c.a = channel(item.color.a);
    return c;
}

SDL_Rect frameRect(const Viewport& view) {
    return {static_cast<int>(view.offset().x), static_cast<int>(view.offset().y),
            static_cast<int>(std::lround(view.frame().width * view.scale())),
            static_cast<int>(std::lround(view.frame().height * view.scale()))};
}

}  // namespace kel
