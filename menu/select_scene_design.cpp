/*
 * Creates the main menu's objects and passes them to SelectSceneScript, which sizes the background
 * and the game buttons and wires the clicks in its start(). The title is the exception: it gets
 * its scale and place here, and the controller holds no pointer to it.
 */
#include "menu/select_scene_design.h"

#include "ads/monetization_manager.h"
#include "core/buttons.h"
#include "core/scene_parts.h"
#include "menu/select_scene_button.h"
#include "menu/select_scene_script.h"
#include "platform/engine/back_control.h"
#include "platform/engine/engine.h"

namespace {

kel::SceneObject& gameButton(kel::Engine& engine, const std::string& name, const std::string& picture) {
    kel::SceneObject& b = button(engine, engine.createObject(name), picture);
    // The controller looks this script up by its type to set the target scene and to subscribe, so
    // a game button cannot do without it.
    b.add<SelectSceneBtnScript>();
    return b;
}

}  // namespace

void buildSelectScene(kel::Engine& engine) {
    kel::SceneObject& background = spriteObject(engine, engine.createObject("sceneBackground"), "menu_background", 0);

    // The title is drawn at a fixed size that fits the narrowest phones (4.5 units).
    kel::SceneObject& title = spriteObject(engine, engine.createObject("title"), "menu_title", 5);
    title.setLocalScale({0.5f, 0.5f, 1});
    title.setPosition({0, 2.9f, 0});

    // The first screen: the back key asks to close the app.
    kel::SceneObject& controllerObject = engine.createObject("SelectSceneController");
    controllerObject.add<kel::BackControl>();
    auto& controller = controllerObject.add<SelectSceneScript>();
    // start() uses the background and button pointers without a null check, so they must be set
    // before it runs.
    controller.sceneBackground = &background;
    controller.btnPuzzle15 = &gameButton(engine, "btnPuzzle15", "btn_puzzle15");
    controller.btnPuzzleImage = &gameButton(engine, "btnPuzzleImage", "btn_image_puzzle");
    controller.btnDragPuzzle = &gameButton(engine, "btnDragPuzzle", "btn_drag_puzzle");
    controller.btnNumImPuzzle = &gameButton(engine, "btnNumImPuzzle", "btn_numim");
    controller.monetizationManager = &monetizationManagerObject(engine);
}
