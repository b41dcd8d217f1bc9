#pragma once
#include <array>

#include "core/button_click_event_args.h"
#include "core/game_scenes.h"
#include "core/play_count.h"
#include "core/session.h"
#include "core/sliding_board.h"
#include "platform/engine/sprite.h"

namespace kel {
class SceneObject;
}

// Controller of the sliding puzzle's play scene: builds a shuffled, solvable board (or
// the one the session kept), slides touched tiles into the empty cell, keeps the
// session in step, and shows the win screen.
class Puzzle15Script : public kel::Uncloneable<kel::ScriptComponent> {
public:
    static constexpr int kPlates = 37;

    // Scene content.
    kel::SceneObject* scene_background = nullptr;
    kel::SceneObject* table_backgroun = nullptr;
    kel::SceneObject* btnBack = nullptr;
    kel::SceneObject* btnSound = nullptr;
    kel::SceneObject* btnSoundOff = nullptr;
    kel::SceneObject* winCup = nullptr;       // template
    kel::SceneObject* btnHome = nullptr;      // template
    kel::SceneObject* btnTryAgain = nullptr;  // template
    kel::SceneObject* winSound = nullptr;
    kel::SceneObject* pullSprite = nullptr;  // template
    kel::SceneObject* emptyPull = nullptr;   // template
    std::array<kel::SceneObject*, kPlates> wood_numbers{};  // templates; entry 0 is the empty cell's
    kel::SceneObject* soundMovePull = nullptr;

    kel::SpriteRef sound_on_sprite;
    kel::SpriteRef sound_off_sprite;
    float percentTileSize = 0;
    bool game_win = false;
    SlidingBoard board;
    SlidingGrid dealt;  // the board as dealt: the order in which its tiles were made
    SessionKeeper session{GameScenes::PUZZLE_15_SCENE};
    PlayCount count;  // moves and time, shown in the band at the top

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
    // Rebuilds the board the session kept.
    void resumeGrid(const ResumedSession& resumed);
    nlohmann::json savedBoard() const;
    void onPullClick(SlidingTile& source, PullClickEventArgs& args);
    void onButtonClick(kel::ScriptComponent& source, ButtonClickEventArgs& args);
    bool checkForWin() const { return board.checkForWin(); }
    void setGameWin(bool value);
    void showWinCup();

private:
    // Makes the tiles of a dealt board, cell by cell in reading order.
    void buildTiles(const SlidingGrid& cells);
};
