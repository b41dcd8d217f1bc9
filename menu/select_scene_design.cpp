#include "menu/select_scene_design.h"

#include "core/buttons.h"
#include "menu/select_scene_script.h"

namespace {

kel::SceneObject& gameButton(kel::Engine& engine, const std::string& name, const std::string& picture) {
    kel::SceneObject& button = engine.createObject(name);
    auto& renderer = button.add<kel::SpriteRenderer>(engine.assets().sprite(picture), 10);
    const kel::Rect rect = renderer.sprite->rect;
    button.add<kel::BoxCollider>(kel::Vec2{rect.w / 100, rect.h / 100});
    button.add<SelectSceneBtnScript>();
    return button;
}

}  // namespace

void buildSelectScene(kel::Engine& engine) {
    kel::SceneObject& background = engine.createObject("sceneBackground");
    background.add<kel::SpriteRenderer>(engine.assets().sprite("menu_background"), 0);

    // The title is drawn at a fixed size that fits the narrowest phones (4.5 units).
    kel::SceneObject& title = engine.createObject("title");
    title.add<kel::SpriteRenderer>(engine.assets().sprite("menu_title"), 5);
    title.setLocalScale({0.5f, 0.5f, 1});
    title.setPosition({0, 2.9f, 0});

    auto& controller = engine.createObject("SelectSceneController").add<SelectSceneScript>();
    controller.sceneBackground = &background;
    controller.btnPuzzle15 = &gameButton(engine, "btnPuzzle15", "btn_puzzle15");
    controller.btnPuzzleImage = &gameButton(engine, "btnPuzzleImage", "btn_image_puzzle");
    controller.btnDragPuzzle = &gameButton(engine, "btnDragPuzzle", "btn_drag_puzzle");
    controller.btnNumImPuzzle = &gameButton(engine, "btnNumImPuzzle", "btn_numim");
}
