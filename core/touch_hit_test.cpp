/*
 * Finds the world point of a lone new touch and decides whether a given object is the one it hits.
 */
#include "core/touch_hit_test.h"
#include "platform/engine/engine.h"

std::optional<kel::Vec2> singleTouchBegan(const kel::Engine& engine) {
    const kel::Input& input = engine.input();
    if (input.touchCount() != 1) return std::nullopt;
    const kel::Touch& touch = input.touch(0);
    if (touch.phase != kel::TouchPhase::Began) return std::nullopt;
    const kel::Vec3 world = engine.camera().screenToWorld({touch.position.x, touch.position.y, 0});
    return kel::Vec2{world.x, world.y};
}

std::optional<kel::Vec2> singleTouchBeganOn(const kel::SceneObject& object) {
    auto point = singleTouchBegan(object.engine());
    if (!point) return std::nullopt;
    // The engine names a single target for the point, so overlapping objects do not both react.
    if (object.engine().touchTargetAt(*point) != &object) return std::nullopt;
    return point;
}
