/*
 * Runs the pyramid play scene from deal to end screen, keeping a PyramidBoard as the truth and the
 * scene's objects in step with it. start() plans the rows, takes a handed-over board or deals one,
 * and creates the items from it. A click changes the board first, then a routine flies the item to
 * its slot, lands it on the board, clears a triple and tests for the end. pull__moved marks a
 * flight and blocks further clicks and screen rebuilds until it is over.
 */
#include "dragpuzzle/drag_puzzle_script.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

#include "ads/monetization_manager.h"
#include "core/board_counts.h"
#include "core/buttons.h"
#include "core/count_label.h"
#include "core/game_model.h"
#include "core/game_scenes.h"
#include "core/layout.h"
#include "dragpuzzle/level_plan.h"
#include "dragpuzzle/navigation_button.h"
#include "dragpuzzle/pyramid_board_json.h"
#include "dragpuzzle/pyramid_deal.h"
#include "dragpuzzle/pyramid_item_script.h"
#include "platform/engine/engine.h"
#include "platform/engine/sprite_renderer.h"

namespace {

constexpr int kLabelOrder = 10;  // the buttons' layer

// A board handed over for the next play scene (DragPuzzleScript::resumeWith).
std::optional<PyramidBoard>& boardToResume() {
    static std::optional<PyramidBoard> board;
    return board;
}

}  // namespace

// setVariables comes first: a resumed board may change the current level, which the level band
// then shows.
void DragPuzzleScript::start() {
    setVariables();
    setUI();
    showLevelBand(engine(), std::max(1, GameModel::drag_puzzle_level()), kLabelOrder);
}

void DragPuzzleScript::update() {
    session.frame(engine(), [this] { return pyramidBoardToJson(board_); });
}

void DragPuzzleScript::onPause() { session.saveNow(engine(), pyramidBoardToJson(board_)); }

bool DragPuzzleScript::readyForNewScreen() const { return !is_game_over && !is_game_win && !pull__moved; }

// The board goes out under this scene's name, and setVariables of the rebuilt scene takes it back
// under the same name.
void DragPuzzleScript::onNewScreen() {
    handOverSession(GameScenes::DRAG_PUZZLE, pyramidBoardToJson(board_), GameModel::is_mute());
}

// The board waits in a static that outlives the scene; a second call before the next start
// replaces the first.
void DragPuzzleScript::resumeWith(PyramidBoard board) { boardToResume() = std::move(board); }

// The order matters: level, then row plan, then board, then pyramids, then the state of a resumed
// game.
void DragPuzzleScript::setVariables() {
    is_game_over = is_game_win = false;
    const float w = GameModel::scene_unit_w(), h = GameModel::scene_unit_h();
    for (kel::SceneObject* t : pull_types) {
        const float s = GameModel::calculateWidthBaceSceneWidth(*t, 12);
        t->setLocalScale({s, s, 1});
    }
    // One slot is 12 hundredths of the scene's width: 1.2 units in a scene 10 wide, so the seven
    // slots take 8.4.
    pull_unit_w = w / 100 * 12;
    // The order of these entries is the order of the pyramids in the board, since createPyramid
    // numbers them as they come.
    mainDotesDictionary = {{"top_left", {-0.25f * w, 0.25f * h}},
                           {"top_right", {0.25f * w, 0.25f * h}},
                           {"bottom_left", {-0.25f * w, -0.25f * h}},
                           {"bottom_right", {0.25f * w, -0.25f * h}}};
    // A kept session replaces a board left earlier by resumeWith.
    if (const auto kept = takeResumedSession(GameScenes::DRAG_PUZZLE)) resumeWith(*pyramidBoardFromJson(kept->board));
    // The exchange empties the static, so the board serves one scene only.
    std::optional<PyramidBoard> resumed = std::exchange(boardToResume(), std::nullopt);
    // The level must be set before the plan is made, or the rows would not match the resumed
    // board's seats.
    if (resumed) GameModel::drag_puzzle_level(resumed->level);
    selected_item_types.clear();
    const std::vector<int> rows = generatePyramidsData();
    // Moving the board out leaves the optional engaged, so the test of `resumed` at the end still
    // works.
    board_ = resumed ? std::move(*resumed) : dealBoard(rows);
    landItem(board_);  // a flight that was cut short counts as landed
    for (const auto& [name, centre] : mainDotesDictionary) createPyramid(name, centre, rows);
    // Slot centres lie one unit apart, symmetric about x = 0. With seven slots and a unit of 1 the
    // first is at 0.5 - 3.5 = -3 and the last at 3.
    win_positions.clear();
    for (int i = 0; i < win_line_count; ++i)
        win_positions.push_back(
            {pull_unit_w * 0.5f - pull_unit_w * static_cast<float>(win_line_count) * 0.5f + pull_unit_w * i, 0});
    win_line_item_list.clear();
    active_win_position_index = 0;
    if (resumed) showResumedState();
}

// Returns the row sizes and, as a side effect, stores the level's item types, which dealBoard
// needs; call it before dealing.
std::vector<int> DragPuzzleScript::generatePyramidsData() {
    LevelPlan plan = planLevel(GameModel::drag_puzzle_level(), static_cast<int>(pull_types.size()));
    selected_item_types = std::move(plan.itemTypes);
    return plan.rowSizes;
}

// A deal that can be won, each pyramid in its own order; the seed comes from the random
// source, so a run with a fixed seed deals the same boards.
PyramidBoard DragPuzzleScript::dealBoard(const std::vector<int>& rowSizes) {
    return dealPyramids(GameModel::drag_puzzle_level(), LevelPlan{rowSizes, selected_item_types},
                        engine().random().tickSeed())
        .board;
}

// Sets each row on a circle around `point`, with a radius of 0.15 per item. A row of 4 has radius
// 0.6 and items at 0, 90, 180 and 270 degrees.
void DragPuzzleScript::createPyramid(const std::string& pyramid_name, kel::Vec2 point,
                                     const std::vector<int>& item_count_per_row) {
    auto pyramid = std::make_unique<PyramidScript>(pyramid_name);
    // This pyramid is not in the list yet, so the list's size is its own index in the board.
    const PyramidRows& seats = board_.pyramids.at(all_pyramid_scripts.size());
    for (std::size_t r = 0; r < item_count_per_row.size(); ++r) {
        const int n = item_count_per_row[r];
        // Skipping an empty row avoids a division by zero.
        if (n < 1) continue;
        const float a = 6.2831855f / static_cast<float>(n);
        const float radius = static_cast<float>(n) * 1.5f / 10;
        for (int k = 0; k < n; ++k) {
            const int type = seats.rows.at(r).at(static_cast<std::size_t>(k)).type;
            kel::SceneObject& item = engine().clone(*pull_types.at(static_cast<std::size_t>(type)));
            const float angle = a * static_cast<float>(k);
            item.setPosition({radius * std::cos(angle) + point.x, radius * std::sin(angle) + point.y, 0});
            // Row 0 is drawn on top and each further row one layer lower.
            item.get<kel::SpriteRenderer>()->order = -static_cast<int>(r);
            auto* script = item.get<PyramidItemScript>();
            script->item_data(PyramidItemData(pyramid_name, static_cast<int>(r), type, &item));
            script->clickEventHandler.subscribe(this, &DragPuzzleScript::onItemClick);
            // Items go in by seat order: placeOf and showResumedState take the position in a row
            // as the board's index.
            pyramid->addItemInPyramid(item);
            ++entire_item_count;
        }
    }
    all_pyramid_scripts.push_back(std::move(pyramid));
}

// A board played before: taken items leave their pyramids, those still on the line stand
// on their slots, cleared ones are gone, and a finished game shows its end buttons again.
void DragPuzzleScript::showResumedState() {
    for (std::size_t p = 0; p < all_pyramid_scripts.size(); ++p) {
        const PyramidRows& seats = board_.pyramids[p];
        PyramidScript& pyramid = *all_pyramid_scripts[p];
        // The pyramid's script is told which row is open and how many items it still has, as
        // clicks would have left it.
        pyramid.resumeAtRow(seats.activeRow, itemsLeftInActiveRow(seats));
        for (std::size_t r = 0; r < seats.rows.size(); ++r)
            for (std::size_t k = 0; k < seats.rows[r].size(); ++k)
                if (seats.rows[r][k].picked) pyramid.allItems()[r][k]->get<PyramidItemScript>()->setPicked();
    }
    // The list must get its items in the line's order, because checkToClear removes from its end.
    for (std::size_t i = 0; i < board_.line.size(); ++i) {
        const ItemPlace& place = board_.line[i];
        kel::SceneObject* item = all_pyramid_scripts[static_cast<std::size_t>(place.pyramid)]
                                     ->allItems()[static_cast<std::size_t>(place.row)][static_cast<std::size_t>(place.index)];
        item->setPosition({win_positions[i].x, win_positions[i].y, 0});
        win_line_item_list.push_back(item);
    }
    // This runs after the line is rebuilt: a picked item that is not on the line has been cleared,
    // and only then may its object go.
    for (const auto& pyramid : all_pyramid_scripts)
        for (const auto& row : pyramid->allItems())
            for (kel::SceneObject* item : row)
                if (item->get<PyramidItemScript>()->isPicked() &&
                    std::find(win_line_item_list.begin(), win_line_item_list.end(), item) == win_line_item_list.end())
                    engine().destroy(*item);
    followBoard();
    if (isLost(board_)) {
        is_game_over = true;
        showEndButtons(*btnTryAgain);
    } else if (isWon(board_)) {
        is_game_win = true;
        showEndButtons(*btnNext);
    }
}

// Translates a scene item into the board's pyramid, row and index: the third item of row 1 in the
// third pyramid gives {2, 1, 2}. Gives nullopt for an unknown pyramid name, a row out of range or
// an object that is not in that row.
std::optional<ItemPlace> DragPuzzleScript::placeOf(const PyramidItemData& item) const {
    for (std::size_t p = 0; p < all_pyramid_scripts.size(); ++p) {
        if (all_pyramid_scripts[p]->getName() != item.getPyramidName()) continue;
        const auto& rows = all_pyramid_scripts[p]->allItems();
        if (item.getRow() < 0 || item.getRow() >= static_cast<int>(rows.size())) return std::nullopt;
        const auto& row = rows[static_cast<std::size_t>(item.getRow())];
        const auto seat = std::find(row.begin(), row.end(), item.getSceneObject());
        if (seat == row.end()) return std::nullopt;
        return ItemPlace{static_cast<int>(p), item.getRow(), static_cast<int>(seat - row.begin())};
    }
    return std::nullopt;
}

// The scene's counts as the board has them.
void DragPuzzleScript::followBoard() {
    entire_item_count = itemsNotLanded(board_);
    active_win_position_index = slotsTaken(board_);
}

// The board decides: when takeItem refuses the place, nothing in the scene has changed yet. Only
// after it accepts do the pyramid's script, the item and the counts follow.
void DragPuzzleScript::onItemClick(PyramidItemScript& source, PyramidItemlClickEventArgs& args) {
    if (is_game_over || is_game_win || pull__moved) return;
    const std::optional<ItemPlace> place = placeOf(args.data);
    if (!place || !takeItem(board_, *place)) return;
    all_pyramid_scripts[static_cast<std::size_t>(place->pyramid)]->onPyramidItemClick(args.data.getRow());
    source.setPicked();
    followBoard();
    // The session keeps the item in flight as landed.
    session.changed();
    // The count already includes the item just taken, so its slot is one less: with two items on
    // the line it is 3, and the item flies to index 2.
    const kel::Vec2 slot = win_positions[static_cast<std::size_t>(active_win_position_index) - 1];
    engine().startRoutine(object(), animateClickedItem(*args.data.getSceneObject(), slot));
}

// Moves the item in a straight line, one step per frame, and handles its landing. At 20 units a
// second a frame of 0.05 s gives a step of 1; with 5 units to go the factor is 0.2, a fifth of the
// way.
kel::Routine DragPuzzleScript::animateClickedItem(kel::SceneObject& item, kel::Vec2 position) {
    for (;;) {
        const kel::Vec3 p = item.position();
        const float dx = position.x - p.x, dy = position.y - p.y, dz = -p.z;
        const float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
        // The exact comparison works because the last step sets the target position itself. The
        // landing is therefore handled on the frame after the item arrives.
        if (distance == 0) break;
        pull__moved = true;
        const float step = engine().deltaTime() * kFlightSpeed;
        // Without this case a step longer than the rest of the way would overshoot, and the item
        // would swing around its slot.
        if (distance <= step) {
            item.setPosition({position.x, position.y, 0});
        } else {
            const float f = step / distance;
            item.setPosition({p.x + dx * f, p.y + dy * f, p.z + dz * f});
        }
        co_await kel::NextFrame{};
    }
    // The landing comes before the end tests, so an item that completes a triple frees its slots
    // before the line is judged full.
    checkToClear(item);
    pull__moved = false;
    if (isLost(board_)) {
        is_game_over = true;
        showGameOver();
    } else if (isWon(board_)) {
        is_game_win = true;
        showGameWin();
    }
}

// Lands the item in the scene's list and on the board, which must stay equal in order and length.
void DragPuzzleScript::checkToClear(kel::SceneObject& item) {
    win_line_item_list.push_back(&item);
    const std::optional<int> cleared = landItem(board_);
    followBoard();
    if (!cleared) return;
    // The new item stands last, so the triple it completes is the last three: 2, 5, 5 and a new 5
    // leave 2.
    for (int i = 0; i < 3; ++i) {
        engine().destroy(*win_line_item_list.back());
        win_line_item_list.pop_back();
    }
    engine().trace().event("clear", {{"game", "dragpuzzle"}, {"type", *cleared}});
}

// Places home on the left and the given button on the right, both cloned from templates. Each
// clone needs its own target scene and subscription.
void DragPuzzleScript::showEndButtons(kel::SceneObject& rightTemplate) {
    const float w = GameModel::scene_unit_w();
    kel::SceneObject& home = engine().clone(*btnHome);
    const float h = GameModel::calculateHeighBaceSceneHeigh(home, 10);
    home.setLocalScale({h, h, 1});
    home.setPosition({-0.2f * w, -2, 0});
    kel::SceneObject& right = engine().clone(rightTemplate);
    const float r = GameModel::calculateHeighBaceSceneHeigh(right, 10);
    right.setLocalScale({r, r, 1});
    right.setPosition({0.2f * w, -2, 0});
    auto* homeButton = home.get<NavigationButtonClickEvent>();
    homeButton->setBtnNavigation(GameScenes::SELECT_SCENE);
    homeButton->btnEventHandler.subscribe(this, &DragPuzzleScript::onNavigationButtonClick);
    auto* rightButton = right.get<NavigationButtonClickEvent>();
    // Next and try again both lead to the select scene; only the picture differs.
    rightButton->setBtnNavigation(GameScenes::DRAG_PUZZLE_SELECT);
    rightButton->btnEventHandler.subscribe(this, &DragPuzzleScript::onNavigationButtonClick);
}

void DragPuzzleScript::showGameWin() {
    engine().trace().event("win", {{"game", "dragpuzzle"}});
    requestInterstitialAd();
    showEndButtons(*btnNext);
    // The highest level stays where it is rather than overflow.
    const int level = GameModel::drag_puzzle_level();
    GameModel::drag_puzzle_level(level < std::numeric_limits<int>::max() ? level + 1 : level);
    GameModel::writeDragPuzzleNewLevel(engine(), GameModel::drag_puzzle_level());
    session.end(engine());
    showLevelsWon(level, GameModel::drag_puzzle_level());
}

// The labels are centred at 0.2 of the width on either side and reach 0.19 each way. In a scene 10
// wide they span -3.9 to -0.1 and 0.1 to 3.9, so they do not touch.
void DragPuzzleScript::showLevelsWon(int won, int next) {
    // The level won (with a star) under home, the next one under next.
    const float w = GameModel::scene_unit_w(), half = 0.19f * w;
    kel::AssetStore& assets = engine().assets();
    showLabel(makeLabelObject(engine(), "levelWon", kLabelOrder), paintLabel(assets, {{"L " + std::to_string(won) + " *"}}),
              {-0.2f * w - half, -3.0f, -0.2f * w + half, -2.6f});
    showLabel(makeLabelObject(engine(), "levelNext", kLabelOrder), paintLabel(assets, {{"L " + std::to_string(next)}}),
              {0.2f * w - half, -3.0f, 0.2f * w + half, -2.6f});
}

// A loss leaves the level as it is; the session ends, as after a win.
void DragPuzzleScript::showGameOver() {
    engine().trace().event("lose", {{"game", "dragpuzzle"}});
    session.end(engine());
    showEndButtons(*btnTryAgain);
}

void DragPuzzleScript::setUI() {
    placeInCorner(*btnBack, Corner::TopLeft);
    auto* back = btnBack->get<NavigationButtonClickEvent>();
    back->setBtnNavigation(GameScenes::SELECT_SCENE);
    back->btnEventHandler.subscribe(this, &DragPuzzleScript::onNavigationButtonClick);
    stretchOverScene(*sceneBackground);
    // The sprite's width in pixels over 100 is its width in units. With slots of 1.2 the tray must
    // be 8.4 wide, so a picture of 420 pixels is scaled by 2, in height as well.
    if (winLine) {
        // The tray spans the seven slots.
        const float t = pull_unit_w * static_cast<float>(win_line_count) /
                        (winLine->get<kel::SpriteRenderer>()->sprite->rect.w / 100);
        winLine->setLocalScale({t, t, 1});
    }
}

// Serves the back button and both end buttons, so leaving in the middle of a game ends its session
// too. A type other than these two scenes loads nothing.
void DragPuzzleScript::onNavigationButtonClick(kel::ScriptComponent&, ButtonClickEventArgs& args) {
    session.end(engine());
    if (args.type == GameScenes::SELECT_SCENE) engine().loadScene(GameScenes::SELECT_SCENE);
    else if (args.type == GameScenes::DRAG_PUZZLE_SELECT) engine().loadScene(GameScenes::DRAG_PUZZLE_SELECT);
}

// The win line is read from the scene's objects, not from the board. During a flight it lacks the
// flying item, which active_win_position_index already counts.
void DragPuzzleScript::describe(nlohmann::json& fields) const {
    fields["level"] = GameModel::drag_puzzle_level();
    fields["entire_item_count"] = entire_item_count;
    fields["active_win_position_index"] = active_win_position_index;
    fields["win_line_count"] = win_line_count;
    fields["is_game_over"] = is_game_over;
    fields["is_game_win"] = is_game_win;
    fields["pull__moved"] = pull__moved;
    nlohmann::json line = nlohmann::json::array();
    for (kel::SceneObject* o : win_line_item_list) line.push_back(o->get<PyramidItemScript>()->item_data().getTypeIndex());
    fields["win_line"] = line;
    nlohmann::json pyramids = nlohmann::json::array();
    for (const auto& p : all_pyramid_scripts)
        pyramids.push_back({{"name", p->getName()},
                            {"active_row_index", p->activeRowIndex()},
                            {"active_item_count", p->activeItemCount()},
                            {"rows", p->allItems().size()}});
    fields["pyramids"] = pyramids;
}
