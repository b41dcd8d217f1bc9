#pragma once
#include <optional>

#include "platform/engine/scene_object.h"

namespace kel {
class Engine;
}

// The world point of a touch that begins this frame, when it is the only touch:
// exactly one touch, in its first frame, converted by the main camera.
std::optional<kel::Vec2> singleTouchBegan(const kel::Engine& engine);

// That touch, when it began in the object's hit area (see kel::Engine::touchTargetAt()).
std::optional<kel::Vec2> singleTouchBeganOn(const kel::SceneObject& object);
