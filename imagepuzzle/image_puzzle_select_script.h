#pragma once
#include <array>

#include "core/bests.h"
#include "core/button_click_event_args.h"
#include "core/progress_files.h"

namespace kel {
class SceneObject;
}

// Controller of the picture select scene: a grid-size pop-up over the twelve
// pictures, locks on the pictures not yet unlocked, and the way to the play scene.
class ImagePuzzleSelectScript : public kel::Uncloneable<kel::ScriptComponent> {
public:
    static constexpr int kPictures = ProgressFiles::IMAGE_PICTURES;
    static constexpr int kSmallestGrid = 4, kLargestGrid = 7;

    kel::SceneObject* popUpBackground = nullptr;
    std::array<kel::SceneObject*, 4> selecGridSizeBtns{};
    kel::SceneObject* btnBack = nullptr;
    std::array<kel::SceneObject*, kPictures> cities_arr{};
    kel::SceneObject* lockIcon = nullptr;  // template
    kel::SceneObject* sceneBackground = nullptr;

    void start() override;
    // A new screen shape builds the scene again while its pop-up is open; once a size
    // is chosen it keeps its screen until the next scene.
    bool readyForNewScreen() const override;
    void describe(nlohmann::json& fields) const override;

    void getSetUserData();
    void showPopUp();
    void orderPicturesInGrid();
    void setUI();
    void onBtnClick(kel::ScriptComponent& source, ButtonClickEventArgs& args);
    void removePopUp();
    // Each picture's bests on its tile, for the chosen size.
    void showPictureBests();

private:
    BestTable bests;
    int rows = 4;
    int columns = 3;
    bool size_is_clicked = false;
};
