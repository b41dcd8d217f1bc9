#include "core/layout.h"

#include "core/game_model.h"
#include "platform/engine/engine.h"

namespace {

// Half the width of a button that is 10 % of the scene wide.
float cornerMargin() { return GameModel::scene_unit_w() / 100 * 10 * 0.5f; }

}  // namespace

void stretchOverScene(kel::SceneObject& background) {
    background.setLocalScale({GameModel::calculateWidthBaceSceneWidth(background, 100),
                              GameModel::calculateHeighBaceSceneHeigh(background, 100), 1});
}

void placeInCorner(kel::SceneObject& button, Corner corner) {
    const float scale = GameModel::calculateWidthBaceSceneWidth(button, 10);
    button.setLocalScale({scale, scale, 1});
    const float x = GameModel::scene_unit_w() / 2 - cornerMargin();
    button.setPosition({corner == Corner::TopLeft ? -x : x, GameModel::scene_unit_h() / 2 - cornerMargin(), 0});
}

void layOutEachSceneInItsScreen(kel::Engine& engine) {
    engine.whenSceneLoads([](kel::Engine& e) {
        if (GameModel::scene_unit_h() != 0) GameModel::setScreenMetrics(e.screenWidth(), e.screenHeight());
    });
}
