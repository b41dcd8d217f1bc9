#pragma once
#include "platform/engine/component.h"
#include "platform/engine/geometry.h"

namespace kel {

// Colliders follow their object's position and world scale. Points on the edge count
// as inside. The engine reports pointer presses on them to the object's scripts.
class Collider : public Component {
public:
    Vec2 offset;
    Collider* asCollider() final { return this; }
    virtual bool containsPoint(Vec2 world) const = 0;
};

class BoxCollider : public Cloneable<BoxCollider, Collider> {
public:
    BoxCollider() = default;
    explicit BoxCollider(Vec2 size, Vec2 offset_ = {}) : size(size) { offset = offset_; }

    Vec2 size{1, 1};  // in the object's local units

    // Centre and size in world units.
    Rect worldBox() const;
    bool containsPoint(Vec2 world) const override;
};

class CircleCollider : public Cloneable<CircleCollider, Collider> {
public:
    CircleCollider() = default;
    explicit CircleCollider(float radius, Vec2 offset_ = {}) : radius(radius) { offset = offset_; }

    float radius = 0.5f;  // in the object's local units; the larger scale axis applies

    Vec2 worldCentre() const;
    float worldRadius() const;
    bool containsPoint(Vec2 world) const override;
};

}  // namespace kel
