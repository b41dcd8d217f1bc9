#pragma once
#include <array>
#include <vector>

#include "core/button_click_event_args.h"
#include "core/game_scenes.h"
#include "core/play_count.h"
#include "core/progress_files.h"
#include "core/session.h"
#include "imagepuzzle/picture_swap_board.h"
#include "imagepuzzle/small_img_script.h"
#include "platform/engine/routine.h"
#include "platform/engine/texture.h"

namespace kel {
class SceneObject;
}

// Controller of the picture swap puzzle's play scene: cuts the chosen picture into
// tiles, shuffles them in pairs on play (or lays them out as the session kept them),
// swaps dropped tiles, offers three looks at the solved picture, keeps the session in
// step, and on the win saves progress and shows the win screen.
class ImagePuzzleIdleScript : public kel::Uncloneable<kel::ScriptComponent> {
public:
    static constexpr int kPictures = ProgressFiles::IMAGE_PICTURES;

    // Scene content.
    std::array<kel::SceneObject*, kPictures> cities_array{};
    kel::SceneObject* emptySprite = nullptr;     // tile template
    kel::SceneObject* btnBack = nullptr;
    std::array<kel::SceneObject*, 4> img_jocker_arr{};  // entry c: the hint button's look with c hints left
    kel::SceneObject* emptyCenterDiv = nullptr;  // hint picture template
    kel::SceneObject* playBtnPrefab = nullptr;   // template
    kel::SceneObject* sceneBackground = nullptr;
    kel::SceneObject* btnHome = nullptr;      // template
    kel::SceneObject* btnTryAgain = nullptr;  // template
    kel::SceneObject* goldCup = nullptr;      // template
    kel::SceneObject* soundMove = nullptr;
    kel::SceneObject* soundWin = nullptr;

    int rows = 4;
    int columns = 4;
    std::vector<kel::SceneObject*> small_images_arr;
    std::vector<int> unorderList;
    float pixelsPerUnits = 100;
    bool allow_to_move = false;
    bool game_win = false;
    int view_img_count = 3;
    kel::SceneObject* btnPlay = nullptr;
    SessionKeeper session{GameScenes::IMAGE_PUZZLE_IDLE};
    PlayCount count;  // swaps and time from play on, shown in the band at the top

    int getCopyPixelsX() const { return copy_pixels_x; }
    void setCopyPixelsX(int v) { copy_pixels_x = v; }
    int getCopyPixelsY() const { return copy_pixels_y; }
    void setCopyPixelsY(int v) { copy_pixels_y = v; }

    void start() override;
    void update() override;
    void onPause() override;
    // A new screen shape rebuilds the scene from its board, once no move is running;
    // a won board keeps its screen.
    bool readyForNewScreen() const override;
    void onNewScreen() override;
    void describe(nlohmann::json& fields) const override;

    void setVariable();
    void setUI();
    void generateGrid();
    void randomizeGrid();
    void onMouseUpEventHandler(SmallImgScript& source, ImageMouseUpEventArgs& args);
    bool checkForWin() const;
    void setGameWin(bool value);
    void onButtonClick(kel::ScriptComponent& source, ButtonClickEventArgs& args);
    void showOrderPicture();
    void showWinCup();
    kel::Routine animateGoldCup(kel::SceneObject& cup);
    void getSetUserData();
    // The board as a value, read from the tiles and fields, and written back to them.
    PictureSwapBoard value() const;
    void takeValue(const PictureSwapBoard& v);
    nlohmann::json savedBoard() const;

private:
    void resume(const PictureSwapBoard& saved);
    int pieceOf(const kel::SceneObject* tile) const;

    kel::SceneObject& hintButton() const { return *img_jocker_arr.back(); }
    const kel::Texture& picture() const;

    int copy_pixels_x = 0;
    int copy_pixels_y = 0;
    std::vector<kel::Vec2> homes_;  // where each cell's tile rests
};
