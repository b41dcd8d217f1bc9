#pragma once
#include <array>
#include <vector>

#include "core/button_click_event_args.h"

namespace kel {
class SceneObject;
}

// Controller of the number-picture select scene: a grid-size pop-up over the nine
// animal pictures, locks on those not yet unlocked, and the way to the play scene.
class NumImSelectScript : public kel::Uncloneable<kel::ScriptComponent> {
public:
    static constexpr int kPictures = 9;

    kel::SceneObject* popUpBackgroundPrefab = nullptr;  // template
    kel::SceneObject* popUpBackground = nullptr;
    std::array<kel::SceneObject*, 4> selecGridSizeBtns{};
    kel::SceneObject* btnBackPrefab = nullptr;  // template
    kel::SceneObject* btnBack = nullptr;
    std::array<kel::SceneObject*, kPictures> animals_arr{};  // templates
    kel::SceneObject* lockIcon = nullptr;                    // template
    kel::SceneObject* sceneBackground = nullptr;

    void start() override;
    // A new screen shape builds the scene again while its pop-up is open; once a size
    // is chosen it keeps its screen until the next scene.
    bool readyForNewScreen() const override;
    void describe(nlohmann::json& fields) const override;

    void getSetUserData();
    void setUI();
    void setGridSizeButtons();
    void generateGrid();
    void onBtnClick(kel::ScriptComponent& source, ButtonClickEventArgs& args);
    void removePopUpButtons();
    // Each size's bests on its button.
    void showSizeBests();

private:
    int rows = 3;
    int columns = 3;
    bool size_is_clicked = false;
    std::vector<kel::SceneObject*> pictures_;  // the nine in this scene
};
