#pragma once
#include <optional>

#include "platform/engine/component.h"
#include "platform/engine/geometry.h"
#include "platform/engine/sprite.h"

namespace kel {

// Draws a sprite at its object's position and world scale, tinted by `color`
// (multiplied per channel). Higher drawing orders are drawn later, on top.
class SpriteRenderer : public Cloneable<SpriteRenderer> {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(SpriteRef sprite, int order = 0) : sprite(std::move(sprite)), order(order) {}
    SpriteRenderer* asRenderer() final { return this; }

    SpriteRef sprite;
    Color color;
    int order = 0;

    // The sprite's rectangle in world space; nullopt without a sprite.
    std::optional<Bounds> bounds() const;
};

}  // namespace kel
