#pragma once
#include <optional>

#include "platform/engine/scene_object.h"

namespace kel {
class Engine;
}

// The world point of a touch that begins this frame, when it is the only touch:
// exactly one touch, in its first frame, converted by the main camera.
std::optional<kel::Vec2> singleTouchBegan(const kel::Engine& engine);

// Whether that touch began inside the object's own box collider.
std::optional<kel::Vec2> singleTouchBeganOn(const kel::SceneObject& object);
