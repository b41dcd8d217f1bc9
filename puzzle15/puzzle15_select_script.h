#pragma once
#include <array>

#include "core/button_click_event_args.h"

namespace kel {
class SceneObject;
}

// Controller of the sliding puzzle's size selection: four size buttons and back.
class Puzzle15SelectScript : public kel::Uncloneable<kel::ScriptComponent> {
public:
    std::array<kel::SceneObject*, 4> btns{};
    kel::SceneObject* background = nullptr;
    kel::SceneObject* backButton = nullptr;

    void start() override;
    void onButtonCLick(kel::ScriptComponent& source, ButtonClickEventArgs& args);
};

// Controller of the pass-through scene that starts a fresh board.
class Puzzle15PrepareScript : public kel::Uncloneable<kel::ScriptComponent> {
public:
    void start() override;
};
