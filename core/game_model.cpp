/*
 * Turns the screen's size into scene metrics, and those metrics into sprite scales.
 * setScreenMetrics has to run before the scale functions, which read the pixel sizes it stores;
 * while these are 0, the scales come out as 0. The fields are shared by the whole process until
 * reset clears them.
 */
#include "core/game_model.h"

#include <cmath>

#include "core/progress_files.h"
#include "core/rounding.h"
#include "platform/engine/engine.h"

namespace {

float spriteSide(const kel::SceneObject& obj, bool width) {
    const auto* renderer = obj.get<kel::SpriteRenderer>();
    // The 0 makes scaleFor return a scale of 0 instead of dividing by it.
    if (!renderer || !renderer->sprite) return 0;
    return width ? renderer->sprite->rect.w : renderer->sprite->rect.h;
}

float scaleFor(float scenePixels, float percent, float spritePixels) {
    if (spritePixels <= 0) return 0;
    // For 1250 scene pixels and 5 percent, 62.5 becomes 62, so a sprite 124 pixels wide gets scale
    // 0.5.
    const float target = std::floor(scenePixels / 100.0f * percent);
    return target / spritePixels;
}

}  // namespace

float GameModel::calculateWidthBaceSceneWidth(const kel::SceneObject& obj, float percent) {
    return scaleFor(scene_pixel_w_, percent, spriteSide(obj, true));
}

float GameModel::calculateHeighBaceSceneHeigh(const kel::SceneObject& obj, float percent) {
    return scaleFor(scene_pixel_h_, percent, spriteSide(obj, false));
}

float GameModel::Floor(double value, int decimalPlaces) { return floorDecimal(value, decimalPlaces); }

void GameModel::writeDragPuzzleNewLevel(kel::Engine& engine, int new_level) {
    saveProgressLevel(engine, ProgressFiles::DRAG_FILE, ProgressFiles::DRAG_KEY, new_level);
}

void GameModel::setScreenMetrics(int width, int height) {
    // The height must not be 0. A 1000 × 800 screen gives 1.25, hence 12.5 by 10 units and 1250 by
    // 1000 scene pixels.
    const float r = static_cast<float>(width) / static_cast<float>(height);
    scene_ratio_ = roundToDecimals(r, 3);
    scene_unit_h_ = 10;
    scene_unit_w_ = scene_unit_h_ * scene_ratio_;
    scene_pixel_w_ = scene_unit_w_ * 100;
    scene_pixel_h_ = scene_unit_h_ * 100;
}

void GameModel::reset() {
    scene_ratio_ = scene_unit_w_ = scene_unit_h_ = scene_pixel_w_ = scene_pixel_h_ = 0;
    tiles_number_ = 0;
    is_mute_ = false;
    userData_.reset();
    numImuserData_.reset();
    image_puzzle_grid_size_ = 0;
    image_puzzle_selected_image_index_ = 0;
    drag_puzzle_level_ = 0;
    monetizationManager_ = {};
}
