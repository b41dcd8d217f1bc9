#pragma once
#include <string>

namespace kel {
class Engine;
class SceneObject;
}

// Small helpers for scene designs.

// Gives the object a sprite renderer showing the named picture.
kel::SceneObject& spriteObject(kel::Engine& engine, kel::SceneObject& object, const std::string& picture, int order);
// A box collider covering the object's sprite.
void addBoxCollider(kel::SceneObject& object);
// A button look: the picture with a covering box collider (the button script is added by the caller).
kel::SceneObject& button(kel::Engine& engine, kel::SceneObject& object, const std::string& picture, int order = 10);
// An object holding an audio source with the named clip, loaded now so that a missing file shows at once.
kel::SceneObject& soundObject(kel::Engine& engine, const std::string& name, const std::string& clip);
