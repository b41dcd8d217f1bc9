#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/geometry.h"

namespace kel {

// A node of a scene: name, tag, active flag, a place in the hierarchy, a local
// position and scale relative to its parent (there is no rotation), and components.
class SceneObject : public std::enable_shared_from_this<SceneObject> {
public:
    SceneObject(Engine& engine, int id, std::string name);
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    int id() const { return id_; }
    Engine& engine() const { return *engine_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void setActive(bool active);

    // World position and the scale that results from all parents.
    Vec3 position() const;
    void setPosition(Vec3 world);
    Vec3 worldScale() const;
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) { localPosition_ = p; }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) { localScale_ = s; }
    void translate(Vec3 delta);

    SceneObject* parent() const { return parent_; }
    const std::vector<SceneObject*>& children() const { return children_; }
    // Attaches to `parent` (or detaches with nullptr) keeping the local position
    // and scale, so the object keeps its place relative to the new parent.
    void setParent(SceneObject* parent);

    template <class T, class... Args>
    T& add(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    // The first component of type T (or derived from it), or nullptr. The engine's own
    // kinds, and the scripts among them for a script type, are told without a cast.
    template <class T>
    T* get() const {
        for (const auto& c : components_) {
            if constexpr (std::is_same_v<T, ScriptComponent>) {
                if (T* t = c->asScript()) return t;
            } else if constexpr (std::is_same_v<T, SpriteRenderer>) {
                if (T* t = c->asRenderer()) return t;
            } else if constexpr (std::is_same_v<T, Collider>) {
                if (T* t = c->asCollider()) return t;
            } else if constexpr (std::is_base_of_v<ScriptComponent, T>) {
                if (ScriptComponent* s = c->asScript())
                    if (auto* t = dynamic_cast<T*>(s)) return t;
            } else if (auto* t = dynamic_cast<T*>(c.get())) {
                return t;
            }
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    bool isTemplate() const { return template_; }
    bool isDestroyed() const { return destroyed_; }

private:
    friend class Engine;
    void attach(std::unique_ptr<Component> c);

    // What every frame reads of every object comes first, to share a cache line.
    Engine* engine_;
    SceneObject* parent_ = nullptr;
    int id_;
    bool active_ = true;
    bool template_ = false;
    bool destroyed_ = false;
    bool survives_ = false;
    Vec3 localPosition_;
    Vec3 localScale_{1, 1, 1};
    std::string name_;
    std::string tag_ = "Untagged";
    std::vector<SceneObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace kel
