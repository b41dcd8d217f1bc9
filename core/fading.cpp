/*
 * Two coroutines step a picture's tint alpha once a frame; both keep a reference and a renderer
 * pointer across their waits.
 */
#include "core/fading.h"

#include <algorithm>

#include "platform/engine/engine.h"

kel::Routine fadeOutAndDestroy(kel::SceneObject& picture, float seconds) {
    co_await kel::WaitSeconds{seconds};
    auto* renderer = picture.get<kel::SpriteRenderer>();
    while (renderer->color.a > 0) {
        renderer->color.a -= 0.05f;
        co_await kel::NextFrame{};
    }
    picture.engine().destroy(picture);
}

kel::Routine fadeIn(kel::SceneObject& picture, float seconds) {
    auto* renderer = picture.get<kel::SpriteRenderer>();
    renderer->color.a = 0;
    while (renderer->color.a < 1) {
        co_await kel::NextFrame{};
        // With seconds at 2, a frame of 0.5 s adds 0.25; std::min stops the last step at 1.
        renderer->color.a = std::min(1.0f, renderer->color.a + picture.engine().deltaTime() / seconds);
    }
}
