#pragma once
#include "core/button_click_event_args.h"
#include "platform/engine/engine.h"

// Stands in for a game that is not playable yet: its badge over the background and
// a back button to the main menu.
class ComingSoonScript : public kel::Cloneable<ComingSoonScript, kel::ScriptComponent> {
public:
    kel::SceneObject* background = nullptr;
    kel::SceneObject* badge = nullptr;
    kel::SceneObject* backButton = nullptr;

    void start() override;
    void onButtonClick(kel::ScriptComponent& source, ButtonClickEventArgs& args);
};
