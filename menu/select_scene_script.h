#pragma once
#include "core/button_click_event_args.h"

namespace kel {
class SceneObject;
}

// Controller of the main menu: computes the screen metrics, lays out the four game
// buttons over the background and leads to the game whose button is touched. As
// the first screen, it answers the back key by asking to close the app.
class SelectSceneScript : public kel::Uncloneable<kel::ScriptComponent> {
public:
    kel::SceneObject* btnPuzzle15 = nullptr;
    kel::SceneObject* btnPuzzleImage = nullptr;
    kel::SceneObject* btnDragPuzzle = nullptr;
    kel::SceneObject* btnNumImPuzzle = nullptr;
    kel::SceneObject* sceneBackground = nullptr;
    kel::SceneObject* monetizationManager = nullptr;

    void start() override;
    void onBackKey() override;

    void setVariables();
    void setUI();
    void addEventhandlers();
    void onButtonCLick(kel::ScriptComponent& source, ButtonClickEventArgs& args);
};
