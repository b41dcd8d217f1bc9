#pragma once
#include <memory>

#include "platform/engine/scene_object.h"

namespace kel {

// A weak reference to a scene object: empty once the object is destroyed.
class ObjectHandle {
public:
    ObjectHandle() = default;
    explicit ObjectHandle(std::weak_ptr<SceneObject> p) : p_(std::move(p)) {}
    SceneObject* get() const {
        auto s = p_.lock();
        return s && !s->isDestroyed() ? s.get() : nullptr;
    }
    explicit operator bool() const { return get() != nullptr; }

private:
    std::weak_ptr<SceneObject> p_;
};

}  // namespace kel
