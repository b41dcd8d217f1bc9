#pragma once
#include <memory>
#include <string>

#include "core/user_data.h"
#include "platform/engine/object_handle.h"

namespace kel {
class Engine;
class SceneObject;
}

// The values scenes leave for one another, and the screen metrics every scene lays
// out in. Static only; it lives as long as the process and is not saved by itself.
class GameModel {
public:
    GameModel() = delete;

    static float scene_ratio() { return scene_ratio_; }
    static void scene_ratio(float v) { scene_ratio_ = v; }
    static float scene_unit_w() { return scene_unit_w_; }
    static void scene_unit_w(float v) { scene_unit_w_ = v; }
    static float scene_unit_h() { return scene_unit_h_; }
    static void scene_unit_h(float v) { scene_unit_h_ = v; }
    static float scene_pixel_w() { return scene_pixel_w_; }
    static void scene_pixel_w(float v) { scene_pixel_w_ = v; }
    static float scene_pixel_h() { return scene_pixel_h_; }
    static void scene_pixel_h(float v) { scene_pixel_h_ = v; }
    static int tiles_number() { return tiles_number_; }
    static void tiles_number(int v) { tiles_number_ = v; }
    static bool is_mute() { return is_mute_; }
    static void is_mute(bool v) { is_mute_ = v; }
    static const std::shared_ptr<UserData>& userData() { return userData_; }
    static void userData(std::shared_ptr<UserData> v) { userData_ = std::move(v); }
    static const std::shared_ptr<NumImUserData>& numImuserData() { return numImuserData_; }
    static void numImuserData(std::shared_ptr<NumImUserData> v) { numImuserData_ = std::move(v); }
    static int image_puzzle_grid_size() { return image_puzzle_grid_size_; }
    static void image_puzzle_grid_size(int v) { image_puzzle_grid_size_ = v; }
    static int image_puzzle_selected_image_index() { return image_puzzle_selected_image_index_; }
    static void image_puzzle_selected_image_index(int v) { image_puzzle_selected_image_index_ = v; }
    static int drag_puzzle_level() { return drag_puzzle_level_; }
    static void drag_puzzle_level(int v) { drag_puzzle_level_ = v; }
    static const kel::ObjectHandle& monetizationManager() { return monetizationManager_; }
    static void monetizationManager(kel::ObjectHandle v) { monetizationManager_ = std::move(v); }

    // Sub-directory of the persistent data directory that holds the progress files.
    static constexpr const char* data_dir_path = "/Kelvoro";

    // The uniform scale that makes obj's sprite `percent` % of the scene wide (high),
    // rounded down to whole scene pixels. 0 for an object without a sprite.
    static float calculateWidthBaceSceneWidth(const kel::SceneObject& obj, float percent);
    static float calculateHeighBaceSceneHeigh(const kel::SceneObject& obj, float percent);
    // value rounded down to decimalPlaces places, in decimal arithmetic.
    static float Floor(double value, int decimalPlaces);

    // Saves the pyramid level to its progress file.
    static void writeDragPuzzleNewLevel(kel::Engine& engine, int new_level);

    // Computes the screen metrics for a screen of width × height pixels.
    static void setScreenMetrics(int width, int height);
    // Every field back to its value at process start.
    static void reset();

private:
    static inline float scene_ratio_ = 0;
    static inline float scene_unit_w_ = 0;
    static inline float scene_unit_h_ = 0;
    static inline float scene_pixel_w_ = 0;
    static inline float scene_pixel_h_ = 0;
    static inline int tiles_number_ = 0;
    static inline bool is_mute_ = false;
    static inline std::shared_ptr<UserData> userData_;
    static inline std::shared_ptr<NumImUserData> numImuserData_;
    static inline int image_puzzle_grid_size_ = 0;
    static inline int image_puzzle_selected_image_index_ = 0;
    static inline int drag_puzzle_level_ = 0;
    static inline kel::ObjectHandle monetizationManager_;
};
