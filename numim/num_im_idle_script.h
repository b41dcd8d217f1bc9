#pragma once
#include <array>
#include <vector>

#include "core/button_click_event_args.h"
#include "core/game_scenes.h"
#include "core/play_count.h"
#include "core/session.h"
#include "core/sliding_board.h"
#include "numim/num_im_board.h"
#include "platform/engine/sprite.h"

namespace kel {
class SceneObject;
}

// Controller of the number-picture play scene: builds the board solved from the cut
// picture (or the one the session kept), exchanges the tiles along one cycle on play,
// slides touched tiles, offers three looks at the picture, keeps the session in step,
// and on the win saves progress and shows home and next.
class NumImIdleScript : public kel::Uncloneable<kel::ScriptComponent> {
public:
    static constexpr int kPictures = 9;
    static constexpr int kMissingPieceOrder = 4;  // over the frame borders (3), under the win buttons (20)
    static constexpr float kMissingPieceSeconds = 0.3f;

    // Scene content.
    kel::SceneObject* pullSprite = nullptr;       // tile template
    kel::SceneObject* emptySprite = nullptr;      // empty cell template
    kel::SceneObject* spriteImgHolder = nullptr;  // picture piece template
    std::array<kel::SceneObject*, kPictures> animals_arr{};
    kel::SceneObject* playBtnPrefab = nullptr;  // template
    kel::SceneObject* btnBack = nullptr;
    kel::SceneObject* btnViewImg = nullptr;
    std::array<kel::SceneObject*, 4> img_jocker_arr{};  // entry c: the hint button's look with c hints left
    kel::SceneObject* emptyCenterDiv = nullptr;         // hint picture template
    kel::SceneObject* btnHomePrefab = nullptr;
    kel::SceneObject* btnNextPrefab = nullptr;
    kel::SceneObject* sceneBackground = nullptr;

    float percentTileSize = 0;
    std::vector<int> unorder_num_arr;
    bool game_is_started = false;
    bool game_win = false;
    int view_img_count = 3;
    kel::SceneObject* btnPlay = nullptr;
    SlidingBoard board;
    SessionKeeper session{GameScenes::NUMIM_IDLE};
    PlayCount count;  // slides and time from play on, shown in the band at the top

    NumImIdleScript();
    void start() override;
    void update() override;
    void onPause() override;
    // A new screen shape rebuilds the scene from its board, once no move is running;
    // a won board keeps its screen.
    bool readyForNewScreen() const override;
    void onNewScreen() override;
    void describe(nlohmann::json& fields) const override;

    void setVariables();
    void setUI();
    void generateGrid();
    void shuffle();
    kel::SceneObject* getPullByNum(int num) const;
    void onPullClick(SlidingTile& source, PullClickEventArgs& args);
    bool checkForWin() const { return board.checkForWin(); }
    void setGameWin(bool value);
    void onButtonClick(kel::ScriptComponent& source, ButtonClickEventArgs& args);
    void showOrderPicture();
    void showWinCup();
    // The solved picture made whole: its last piece fades into the empty cell, over
    // the board and under the win buttons.
    void showMissingPiece();
    void getSetUserData();
    // The board as a value, read from the fields, and written back to them.
    NumImBoard value() const;
    void takeValue(const NumImBoard& v);
    nlohmann::json savedBoard() const;

private:
    void buildTiles();
    void resume(const ResumedSession& resumed);
    const kel::Sprite& picture() const;
};
