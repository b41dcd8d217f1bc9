/*
 * Scales and places sprites from the scene metrics in GameModel, which must be set first.
 * Positions count from the scene's centre, so its edges lie at half its width and height.
 * keepBelow measures sprite bounds instead, so it belongs after the board and button are scaled
 * and placed.
 */
#include "core/layout.h"

#include "core/game_model.h"
#include "platform/engine/engine.h"
#include "platform/engine/sprite_renderer.h"

#include <algorithm>
#include <cmath>
#include <limits>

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
    // The margin comes from the width on both axes: a scene 8 wide and 10 high puts the centre at
    // x 3.6, y 4.6.
    button.setPosition({corner == Corner::TopLeft ? -x : x, GameModel::scene_unit_h() / 2 - cornerMargin(), 0});
}

void layOutEachSceneInItsScreen(kel::Engine& engine) {
    engine.whenSceneLoads([](kel::Engine& e) {
        // A height of 0 means no metrics have been set yet.
        if (GameModel::scene_unit_h() != 0) GameModel::setScreenMetrics(e.screenWidth(), e.screenHeight());
    });
}

void keepBelow(kel::SceneObject& button, const std::vector<kel::SceneObject*>& board) {
    constexpr float kGap = 0.05f;
    float lowest = std::numeric_limits<float>::infinity();
    for (const kel::SceneObject* o : board)
        if (const auto* r = o ? o->get<kel::SpriteRenderer>() : nullptr)
            if (const auto b = r->bounds()) lowest = std::min(lowest, b->minY);
    const auto* r = button.get<kel::SpriteRenderer>();
    const auto own = r ? r->bounds() : std::nullopt;
    if (!own || !std::isfinite(lowest)) return;
    const kel::Vec3 p = button.position();
    // The distance from position to lower edge also stands for the upper half. With lowest -3 and
    // that distance 0.4, the centre moves to -3.45 and the top to -3.05.
    const float clear = lowest - kGap - (p.y - own->minY);
    if (p.y > clear) button.setPosition({p.x, clear, p.z});
}
