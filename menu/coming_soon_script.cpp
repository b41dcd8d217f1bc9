#include "menu/coming_soon_script.h"

#include "core/buttons.h"
#include "core/game_model.h"
#include "core/game_scenes.h"

void ComingSoonScript::start() {
    const float w = GameModel::scene_unit_w(), h = GameModel::scene_unit_h();
    const float m = w / 100 * 10 * 0.5f;
    background->setLocalScale({GameModel::calculateWidthBaceSceneWidth(*background, 100),
                               GameModel::calculateHeighBaceSceneHeigh(*background, 100), 1});
    const float s = GameModel::calculateWidthBaceSceneWidth(*badge, 50);
    badge->setLocalScale({s, s, 1});
    const float b = GameModel::calculateWidthBaceSceneWidth(*backButton, 10);
    backButton->setLocalScale({b, b, 1});
    backButton->setPosition({-w / 2 + m, h / 2 - m, 0});
    auto* button = backButton->get<NavigationButtonClickEvent>();
    button->setBtnNavigation(GameScenes::SELECT_SCENE);
    button->btnEventHandler.subscribe(this, &ComingSoonScript::onButtonClick);
}

void ComingSoonScript::onButtonClick(kel::ScriptComponent&, ButtonClickEventArgs& args) {
    if (args.type == GameScenes::SELECT_SCENE) engine().loadScene(GameScenes::SELECT_SCENE);
}
