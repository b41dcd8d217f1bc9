#pragma once
#include "platform/engine/scene_object.h"

// Controller of the pyramid level-loading scene: reads the saved level, then opens the game.
class DragPuzzleSelectScript : public kel::Uncloneable<kel::ScriptComponent> {
public:
    void start() override;
    void getSetUserData();
};
