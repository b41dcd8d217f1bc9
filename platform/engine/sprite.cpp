/*
 * Names sprites after their texture or, failing that, their size, and builds sprites covering a
 * whole texture.
 */
#include "platform/engine/sprite.h"

namespace kel {

std::string Sprite::name() const {
    if (texture && !texture->name().empty()) return texture->name();
    // The casts drop fractions: 64.5 by 32 gives "generated:64x32".
    return "generated:" + std::to_string(static_cast<int>(rect.w)) + "x" +
           std::to_string(static_cast<int>(rect.h));
}

std::shared_ptr<Sprite> Sprite::whole(std::shared_ptr<Texture> texture, Vec2 pivot) {
    auto sprite = std::make_shared<Sprite>();
    // Reads the size before `texture` is moved away.
    sprite->rect = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    sprite->texture = std::move(texture);
    sprite->pivot = pivot;
    return sprite;
}

}  // namespace kel
