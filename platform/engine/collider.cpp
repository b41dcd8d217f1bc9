/*
 * Places each shape in the world from its object's current position and scale at every call,
 * keeping nothing between calls, so a hit test follows a moved or rescaled object at once.
 */
#include "platform/engine/collider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/scene_object.h"

namespace kel {

Rect BoxCollider::worldBox() const {
    const Vec3 p = object().position();
    const Vec3 s = object().worldScale();
    // A negative scale mirrors the offset, but the size must stay positive: no point would pass
    // containsPoint() with a negative width or height.
    return {p.x + offset.x * s.x, p.y + offset.y * s.y, std::fabs(size.x * s.x), std::fabs(size.y * s.y)};
}

bool BoxCollider::containsPoint(Vec2 world) const {
    const Rect box = worldBox();
    return std::fabs(world.x - box.x) <= box.w * 0.5f && std::fabs(world.y - box.y) <= box.h * 0.5f;
}

Vec2 CircleCollider::worldCentre() const {
    const Vec3 p = object().position();
    const Vec3 s = object().worldScale();
    return {p.x + offset.x * s.x, p.y + offset.y * s.y};
}

float CircleCollider::worldRadius() const {
    const Vec3 s = object().worldScale();
    return radius * std::max(std::fabs(s.x), std::fabs(s.y));
}

bool CircleCollider::containsPoint(Vec2 world) const {
    const Vec2 c = worldCentre();
    const float dx = world.x - c.x, dy = world.y - c.y;
    const float r = worldRadius();
    return dx * dx + dy * dy <= r * r;
}

}  // namespace kel
