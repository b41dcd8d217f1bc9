#pragma once
#include <memory>
#include <stdexcept>

#include <nlohmann/json_fwd.hpp>

namespace kel {

class Collider;
class Engine;
class SceneObject;
class ScriptComponent;
class SpriteRenderer;

// Anything attached to a scene object. Copying a component (as a clone does)
// leaves the copy unattached; the clone attaches it to the new object.
class Component {
public:
    Component() = default;
    Component(const Component&) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    SceneObject& object() const { return *object_; }
    Engine& engine() const;

    virtual std::unique_ptr<Component> clone() const = 0;

    // The kinds the engine keeps lists of, told without a dynamic_cast: an attach asks
    // all three, and a board of thousands of items attaches tens of thousands.
    virtual ScriptComponent* asScript() { return nullptr; }
    virtual SpriteRenderer* asRenderer() { return nullptr; }
    virtual Collider* asCollider() { return nullptr; }

private:
    friend class SceneObject;
    SceneObject* object_ = nullptr;
};

// Gives a concrete component class its clone(): `class Foo : public Cloneable<Foo, Base>`.
template <class Derived, class Base = Component>
class Cloneable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

// Gives a component class that templates never hold (a scene's controller, say) its
// clone(), which refuses: such a class needs no copy constructor, and a field added
// later cannot be silently dropped by one.
template <class Base = Component>
class Uncloneable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> clone() const override {
        throw std::logic_error("this component is never cloned: only what templates hold is");
    }
};

// A behaviour. The engine calls, for every script on an active object:
//   start()      once, in the first frame the script is live, before its first update();
//   update()     every frame after that;
//   onPointerPressed() / onPointerReleased()  when the pointer goes down on this
//                object's collider, and when that same press ends;
//   onBackKey()  when the back key is pressed and this object is the scene's back
//                control (see BackControl);
//   onDestroyed() when its object is destroyed at the end of a frame;
//   onPause()    when the app goes to the background (between frames), if started.
// describe() adds the script's state to the inspector's "fields".
class ScriptComponent : public Component {
public:
    ScriptComponent() = default;
    ScriptComponent(const ScriptComponent& other) : Component(other) {}
    ScriptComponent* asScript() final { return this; }

    virtual void start() {}
    virtual void update() {}
    virtual void onPointerPressed() {}
    virtual void onPointerReleased() {}
    virtual void onBackKey() {}
    virtual void onDestroyed() {}
    virtual void onPause() {}
    virtual void describe(nlohmann::json& fields) const;
    // True for a script whose update() does nothing unless a touch begins in the frame:
    // the engine then leaves it out of other frames, which matters for boards of
    // thousands of items. Asked once, when the script is attached.
    virtual bool updatesOnlyWhenATouchBegins() const { return false; }
    // True while a touch on this object is meant for this script (a button, a tile, an
    // item that can be picked): the object is then a touch target, and its collider's
    // area is grown to a fingertip's size (Engine::touchTargetAt()).
    virtual bool takesTouches() const { return false; }
    // When the screen changes shape (a rotation, a resized window), the engine builds
    // the running scene again in the new shape, once every started script says it can
    // (a script in the middle of a move or showing a win says no, and is asked again
    // every frame); onNewScreen() then hands over what the new build takes up (a play
    // scene's board), just before the scene is built again.
    virtual bool readyForNewScreen() const { return true; }
    virtual void onNewScreen() {}

    bool hasStarted() const { return started_; }

private:
    friend class Engine;
    bool started_ = false;
};

}  // namespace kel
