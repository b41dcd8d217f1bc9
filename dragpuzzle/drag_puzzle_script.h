#pragma once
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/button_click_event_args.h"
#include "core/game_scenes.h"
#include "core/session.h"
#include "dragpuzzle/pyramid_board.h"
#include "dragpuzzle/pyramid_item_data.h"
#include "dragpuzzle/pyramid_script.h"
#include "platform/engine/routine.h"

namespace kel {
class SceneObject;
}

class PyramidItemScript;

// Controller of the pyramid play scene: builds four pyramids to the level's plan,
// flies picked items to the seven-slot line, clears three equal neighbours, and ends
// the game lost when the line is full or won when every item has landed. The board's
// state and rules are a PyramidBoard; the scene's objects and fields follow it, and the
// session keeps it.
class DragPuzzleScript : public kel::Uncloneable<kel::ScriptComponent> {
public:
    static constexpr float kFlightSpeed = 20;

    // The next play scene to start shows `board` in place of a fresh deal.
    static void resumeWith(PyramidBoard board);

    // Scene content.
    std::vector<kel::SceneObject*> pull_types;  // item templates; the index is the item type
    kel::SceneObject* btnBack = nullptr;
    kel::SceneObject* btnHome = nullptr;      // template
    kel::SceneObject* btnNext = nullptr;      // template
    kel::SceneObject* btnTryAgain = nullptr;  // template
    kel::SceneObject* sceneBackground = nullptr;
    kel::SceneObject* winLine = nullptr;      // the tray drawn under the slots

    std::vector<std::pair<std::string, kel::Vec2>> mainDotesDictionary;  // in insertion order
    std::vector<std::unique_ptr<PyramidScript>> all_pyramid_scripts;
    int entire_item_count = 0;
    float pull_unit_w = 0;
    int win_line_count = 7;
    int active_win_position_index = 0;
    std::vector<kel::SceneObject*> win_line_item_list;
    std::vector<kel::Vec2> win_positions;
    std::vector<int> selected_item_types;
    bool is_game_over = false;
    bool is_game_win = false;
    bool pull__moved = false;
    SessionKeeper session{GameScenes::DRAG_PUZZLE};

    void start() override;
    void update() override;
    void onPause() override;
    // A new screen shape rebuilds the scene from its board, once no move is running;
    // a won board keeps its screen.
    bool readyForNewScreen() const override;
    void onNewScreen() override;
    void describe(nlohmann::json& fields) const override;
    const PyramidBoard& board() const { return board_; }

    void setVariables();
    void setUI();
    std::vector<int> generatePyramidsData();
    void createPyramid(const std::string& pyramid_name, kel::Vec2 point, const std::vector<int>& item_count_per_row);
    void onItemClick(PyramidItemScript& source, PyramidItemlClickEventArgs& args);
    kel::Routine animateClickedItem(kel::SceneObject& item, kel::Vec2 position);
    void checkToClear(kel::SceneObject& item);
    void showGameWin();
    void showGameOver();
    // The level just won and the next one, under the win buttons.
    void showLevelsWon(int won, int next);
    void onNavigationButtonClick(kel::ScriptComponent& source, ButtonClickEventArgs& args);

private:
    PyramidBoard dealBoard(const std::vector<int>& rowSizes);
    void showResumedState();
    std::optional<ItemPlace> placeOf(const PyramidItemData& item) const;
    void followBoard();
    void showEndButtons(kel::SceneObject& rightTemplate);

    PyramidBoard board_;
};
