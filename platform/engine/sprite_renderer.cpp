/*
 * Works out the world rectangle a sprite covers from its size in pixels, its pivot and its
 * object's position and scale.
 */
#include "platform/engine/sprite_renderer.h"

#include <algorithm>

#include "platform/engine/scene_object.h"

namespace kel {

std::optional<Bounds> SpriteRenderer::bounds() const {
    if (!sprite) return std::nullopt;
    const Vec3 p = object().position();
    const Vec3 s = object().worldScale();
    const float w = sprite->rect.w / sprite->pixelsPerUnit;
    const float h = sprite->rect.h / sprite->pixelsPerUnit;
    const float x0 = p.x - sprite->pivot.x * w * s.x;
    const float y0 = p.y - sprite->pivot.y * h * s.y;
    const float x1 = x0 + w * s.x;
    const float y1 = y0 + h * s.y;
    // A negative scale puts x1 left of x0, or y1 below y0, so the corners are sorted.
    return Bounds{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
}

}  // namespace kel
