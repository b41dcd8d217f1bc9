#include "core/fading.h"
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
