/*
 * Works out world places from local ones by walking up the parents, and tells the engine when
 * activity or components change. World values are not stored, so moving or scaling a parent shows
 * in its children at the next read.
 */
#include "platform/engine/scene_object.h"

#include <algorithm>

#include "platform/engine/engine.h"

namespace kel {

// Usable only once attach() has set the owner.
Engine& Component::engine() const { return object_->engine(); }

SceneObject::SceneObject(Engine& engine, int id, std::string name)
    : engine_(&engine), id_(id), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

void SceneObject::setActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    engine_->activityChanged();
}

bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

Vec3 SceneObject::worldScale() const {
    Vec3 s = localScale_;
    for (const SceneObject* p = parent_; p; p = p->parent_) {
        s.x *= p->localScale_.x;
        s.y *= p->localScale_.y;
        s.z *= p->localScale_.z;
    }
    return s;
}

Vec3 SceneObject::position() const {
    if (!parent_) return localPosition_;
    // With the parent at x = 10 and scale 2, a local x of 3 lands at 16.
    const Vec3 pp = parent_->position();
    const Vec3 ps = parent_->worldScale();
    return {pp.x + ps.x * localPosition_.x, pp.y + ps.y * localPosition_.y,
            pp.z + ps.z * localPosition_.z};
}

void SceneObject::setPosition(Vec3 world) {
    if (!parent_) {
        localPosition_ = world;
        return;
    }
    const Vec3 pp = parent_->position();
    const Vec3 ps = parent_->worldScale();
    // Undoes position(): world 16 gives back 3. On an axis scaled to 0 every local value lands on
    // the parent, so 0 is stored rather than dividing.
    auto local = [](float w, float p, float s) { return s != 0 ? (w - p) / s : 0.0f; };
    localPosition_ = {local(world.x, pp.x, ps.x), local(world.y, pp.y, ps.y),
                      local(world.z, pp.z, ps.z)};
}

void SceneObject::translate(Vec3 delta) {
    // The delta is in world units: under a parent scaled by 2, moving by 4 changes the local
    // position by 2.
    const Vec3 p = position();
    setPosition({p.x + delta.x, p.y + delta.y, p.z + delta.z});
}

void SceneObject::setParent(SceneObject* parent) {
    if (parent_ == parent) return;
    if (parent_) {
        auto& siblings = parent_->children_;
        // Leaves the old parent's list before `parent_` is overwritten, so both directions of the
        // link agree.
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    engine_->activityChanged();  // the new parent may switch the object on or off
}

void SceneObject::attach(std::unique_ptr<Component> c) {
    // The owner is set before the engine hears of the component, because Component::engine() goes
    // through it.
    c->object_ = this;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    engine_->componentAdded(*this, *raw);
}

}  // namespace kel
