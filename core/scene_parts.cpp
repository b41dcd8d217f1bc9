/*
 * Attaches renderers, colliders and audio sources to scene objects, with the button look built by
 * running the first two helpers in turn.
 */
#include "core/scene_parts.h"
#include "platform/engine/engine.h"

kel::SceneObject& spriteObject(kel::Engine& engine, kel::SceneObject& object, const std::string& picture, int order) {
    object.add<kel::SpriteRenderer>(engine.assets().sprite(picture), order);
    return object;
}

void addBoxCollider(kel::SceneObject& object) {
    // The object must already carry its sprite renderer, whose rectangle gives the size.
    const kel::Rect rect = object.get<kel::SpriteRenderer>()->sprite->rect;
    // A 250 by 80 rectangle gives a 2.5 by 0.8 collider.
    object.add<kel::BoxCollider>(kel::Vec2{rect.w / 100, rect.h / 100});
}

kel::SceneObject& button(kel::Engine& engine, kel::SceneObject& object, const std::string& picture, int order) {
    spriteObject(engine, object, picture, order);
    addBoxCollider(object);
    return object;
}

kel::SceneObject& soundObject(kel::Engine& engine, const std::string& name, const std::string& clip) {
    engine.audio().load(clip);
    kel::SceneObject& object = engine.createObject(name);
    object.add<kel::AudioSource>(clip);
    return object;
}
