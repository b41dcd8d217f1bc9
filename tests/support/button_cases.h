#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/button_click_event_args.h"
#include "platform/engine/collider.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/sprite_renderer.h"
#include "tests/support/test_engine.h"

namespace kel::test {

// A click as a listener saw it.
struct Click {
    std::string source;  // name of the button's object
    std::optional<std::string> type;
    int value = 0;
    Vec2 point;
};

struct ClickRecorder {
    std::vector<Click> clicks;
    void onClick(ScriptComponent& source, ButtonClickEventArgs& args) {
        clicks.push_back({source.object().name(), args.type, args.value, args.clickPoint});
    }
};

// Buttons on 1 × 1 unit objects of a test engine, their clicks recorded.
class ButtonFixture : public ::testing::Test {
protected:
    // A 1 × 1 unit object (a 100-pixel sprite at 100 pixels per unit) with a collider
    // over the whole sprite.
    SceneObject& buttonObject(const std::string& name, Vec2 at = {0, 0}) {
        SceneObject& o = engine.createObject(name);
        o.setPosition({at.x, at.y, 0});
        o.add<SpriteRenderer>(blankSprite(100, 100));
        o.add<BoxCollider>(Vec2{1, 1});
        return o;
    }

    template <class B>
    B& button(const std::string& name, Vec2 at = {0, 0}) {
        B& b = buttonObject(name, at).template add<B>();
        b.btnEventHandler.subscribe(&rec, &ClickRecorder::onClick);
        return b;
    }

    Touch at(Vec2 world, TouchPhase phase = TouchPhase::Began, int finger = 0) const {
        return {finger, phase, te.screenOf(world)};
    }

    TestEngine te;
    Engine& engine = *te.engine;
    ClickRecorder rec;
};

// One button class and the click it must send from its very first frame on.
struct ButtonCase {
    const char* name;
    std::function<ButtonEventHandler&(SceneObject&)> attach;  // adds the button, gives its listeners
    std::optional<std::string> type;
    int value;
};

template <class B>
std::function<ButtonEventHandler&(SceneObject&)> plain() {
    return [](SceneObject& o) -> ButtonEventHandler& { return o.add<B>().btnEventHandler; };
}

template <class B>
std::function<ButtonEventHandler&(SceneObject&)> navigatingTo(std::string scene) {
    return [scene](SceneObject& o) -> ButtonEventHandler& {
        B& b = o.add<B>();
        b.setBtnNavigation(scene);
        return b.btnEventHandler;
    };
}

// Taps each case's button twice, from its first frame on, and expects two clicks
// from it with its type and value and no click point.
void expectFirstClicks(const std::vector<ButtonCase>& cases);

}  // namespace kel::test
