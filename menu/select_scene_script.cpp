/*
 * Lays out the main menu and turns a button click into a scene load. Each button is given a scene
 * name, the click event brings a name back in args.type, and onButtonCLick loads the matching
 * scene. A new game therefore needs an entry in setUI, in addEventhandlers and in the list of
 * onButtonCLick.
 */
#include "menu/select_scene_script.h"

#include "core/buttons.h"
#include "core/game_model.h"
#include "core/game_scenes.h"
#include "core/layout.h"
#include "menu/select_scene_button.h"
#include "platform/engine/engine.h"

void SelectSceneScript::start() {
    // Comes first because setUI reads the scene width, which follows from the screen metrics set
    // here.
    setVariables();
    setUI();
    addEventhandlers();
    // Without a manager an empty handle is stored, which replaces one left from before.
    GameModel::monetizationManager(monetizationManager ? engine().handle(*monetizationManager) : kel::ObjectHandle{});
}

void SelectSceneScript::onBackKey() { engine().requestClose(); }

void SelectSceneScript::setVariables() { GameModel::setScreenMetrics(engine().screenWidth(), engine().screenHeight()); }

void SelectSceneScript::setUI() {
    const float uw = GameModel::scene_unit_w();
    struct Placement {
        kel::SceneObject* button;
        float x, y;  // in percent of the scene width
    };
    // Both coordinates come from the width, so the four centres form a square.
    const Placement placements[] = {
        {btnPuzzle15, 15, 15}, {btnPuzzleImage, -15, -15}, {btnDragPuzzle, 15, -15}, {btnNumImPuzzle, -15, 15}};
    for (const Placement& p : placements) {
        const float s = GameModel::calculateWidthBaceSceneWidth(*p.button, 20);
        p.button->setLocalScale({s, s, 1});
        // On a scene 10 units wide, 15 percent is 1.5 units, so the centres stand at ±1.5 in both
        // directions.
        p.button->setPosition({uw / 100 * p.x, uw / 100 * p.y, 0});
    }
    stretchOverScene(*sceneBackground);
}

void SelectSceneScript::addEventhandlers() {
    const std::pair<kel::SceneObject*, const char*> targets[] = {
        {btnPuzzle15, GameScenes::PUZZLE_15_SELECT_SCENE},
        {btnPuzzleImage, GameScenes::IMAGE_PUZZLE_SELECT},
        {btnDragPuzzle, GameScenes::DRAG_PUZZLE_SELECT},
        {btnNumImPuzzle, GameScenes::NUMIM_SELECT},
    };
    for (const auto& [button, scene] : targets) button->get<SelectSceneBtnScript>()->setBtnNavigation(scene);
    for (const auto& [button, scene] : targets)
        button->get<SelectSceneBtnScript>()->btnEventHandler.subscribe(this, &SelectSceneScript::onButtonCLick);
}

void SelectSceneScript::onButtonCLick(kel::ScriptComponent&, ButtonClickEventArgs& args) {
    // The type is optional and is dereferenced below, so a click without one has to end here.
    if (!args.type) return;
    for (const char* scene : {GameScenes::PUZZLE_15_SELECT_SCENE, GameScenes::IMAGE_PUZZLE_SELECT,
                              GameScenes::DRAG_PUZZLE_SELECT, GameScenes::NUMIM_SELECT}) {
        // Compares the text, not the pointers, as args.type holds a string. A name outside the
        // list loads nothing.
        if (*args.type == scene) {
            engine().loadScene(scene);
            return;
        }
    }
}
