/*
 * Sizes the badge and the back button from the scene width and returns to the main menu on a back
 * click. start() gives the button the same scene name that onButtonClick compares with.
 */
#include "menu/coming_soon_script.h"

#include "core/buttons.h"
#include "core/game_model.h"
#include "core/game_scenes.h"
#include "core/layout.h"

void ComingSoonScript::start() {
    stretchOverScene(*background);
    const float s = GameModel::calculateWidthBaceSceneWidth(*badge, 50);
    badge->setLocalScale({s, s, 1});
    const float b = GameModel::calculateWidthBaceSceneWidth(*backButton, 10);
    backButton->setLocalScale({b, b, 1});
    backButton->setPosition(topLeftCorner());
    auto* button = backButton->get<NavigationButtonClickEvent>();
    button->setBtnNavigation(GameScenes::SELECT_SCENE);
    button->btnEventHandler.subscribe(this, &ComingSoonScript::onButtonClick);
}

void ComingSoonScript::onButtonClick(kel::ScriptComponent&, ButtonClickEventArgs& args) {
    // A click without a type compares unequal and does nothing.
    if (args.type == GameScenes::SELECT_SCENE) engine().loadScene(GameScenes::SELECT_SCENE);
}
