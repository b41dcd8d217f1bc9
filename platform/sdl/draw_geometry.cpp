/*
 * Turns a draw item's world rectangle into window pixels and works out which of them a renderer
 * will touch. screenCopy gives one exact rectangle and several roundings of it, for renderers that
 * fill edges differently; surelyFilled rounds that exact rectangle inward, and clipScaledCopy cuts
 * a scaled copy down to a clip rectangle.
 */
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
    // The item's source counts rows from the bottom, SDL from the top: in a texture 100 high, y 10
    // with height 30 becomes row 60.
    c.source = {static_cast<int>(item.source.x), static_cast<int>(texHeight - item.source.y - item.source.h),
                static_cast<int>(item.source.w), static_cast<int>(item.source.h)};
    const Vec2 topLeft = view.toWindow(camera.worldToScreen({item.world.minX, item.world.maxY}));
    c.exact = {topLeft.x, topLeft.y, item.world.width() * ppu, item.world.height() * ppu};
    c.dest = {static_cast<int>(c.exact.x), static_cast<int>(c.exact.y), static_cast<int>(c.exact.w),
              static_cast<int>(c.exact.h)};
    const int left = static_cast<int>(std::floor(c.exact.x)), top = static_cast<int>(std::floor(c.exact.y));
    c.reach = {left, top, static_cast<int>(std::ceil(c.exact.x + c.exact.w)) - left,
               static_cast<int>(std::ceil(c.exact.y + c.exact.h)) - top};
    // Pixel n's centre is n + 0.5; a GPU rounds edges to a fraction of a pixel.
    constexpr float kSpare = 1.0f / 32;
    // With an exact x of 10.25 and width 3, the centres 10.5 to 12.5 lie inside, giving pixels 10
    // to 12. The spare also takes in pixel 10 when the edge is at 10.52, just past its centre.
    const int firstX = static_cast<int>(std::ceil(c.exact.x - 0.5f - kSpare));
    const int firstY = static_cast<int>(std::ceil(c.exact.y - 0.5f - kSpare));
    c.filled = {firstX, firstY, std::max(0, static_cast<int>(std::floor(c.exact.x + c.exact.w - 0.5f + kSpare)) + 1 - firstX),
                std::max(0, static_cast<int>(std::floor(c.exact.y + c.exact.h - 0.5f + kSpare)) + 1 - firstY)};
    c.flipX = item.flipX;
    c.flipY = item.flipY;
    c.r = channel(item.color.r);
    c.g = channel(item.color.g);
    c.b = channel(item.color.b);
    c.a = channel(item.color.a);
    return c;
}

SDL_Rect surelyFilled(const ScreenCopy& c) {
    const int x = static_cast<int>(std::ceil(c.exact.x)), y = static_cast<int>(std::ceil(c.exact.y));
    return {x, y, static_cast<int>(std::floor(c.exact.x + c.exact.w)) - x,
            static_cast<int>(std::floor(c.exact.y + c.exact.h)) - y};
}

SDL_Rect frameRect(const Viewport& view) {
    return {static_cast<int>(view.offset().x), static_cast<int>(view.offset().y),
            static_cast<int>(std::lround(view.frame().width * view.scale())),
            static_cast<int>(std::lround(view.frame().height * view.scale()))};
}

ClippedCopy clipScaledCopy(const SDL_Rect& source, const SDL_Rect& dest, const SDL_Rect& clip,
                           const SDL_Rect& picture) {
    // Both rectangles need sides above zero, as these scales are divided by and into.
    const double scaleW = static_cast<double>(dest.w) / source.w, scaleH = static_cast<double>(dest.h) / source.h;
    double sx0 = source.x, sy0 = source.y, sx1 = sx0 + source.w, sy1 = sy0 + source.h;
    double dx0 = dest.x - clip.x, dy0 = dest.y - clip.y, dx1 = dx0 + dest.w, dy1 = dy0 + dest.h;
    // Each edge cut from dest moves the source edge by the same share. With source 0 to 100 drawn
    // at -20 to 180 and a clip of 0 to 100, the scale is 2, so source 10 to 60 fills 0 to 100.
    if (dx0 < 0) sx0 -= dx0 / scaleW, dx0 = 0;
    if (dx1 > clip.w) sx1 -= (dx1 - clip.w) / scaleW, dx1 = clip.w;
    if (dy0 < 0) sy0 -= dy0 / scaleH, dy0 = 0;
    if (dy1 > clip.h) sy1 -= (dy1 - clip.h) / scaleH, dy1 = clip.h;
    const auto round = [](double v) { return static_cast<int>(std::round(v)); };
    ClippedCopy c;
    c.source = {round(sx0), round(sy0), round(sx1 - sx0), round(sy1 - sy0)};
    c.dest = {round(dx0 + clip.x), round(dy0 + clip.y), round(dx1 - dx0), round(dy1 - dy0)};
    // Rounding may push a rectangle a pixel outside, and a copy wholly outside the clip has a
    // negative size here; the intersections trim the one and empty the other.
    SDL_IntersectRect(&picture, &c.source, &c.source);
    SDL_IntersectRect(&clip, &c.dest, &c.dest);
    return c;
}

}  // namespace kel
