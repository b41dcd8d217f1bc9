#include "dragpuzzle/drag_puzzle_script.h"

#include <algorithm>
#include <cmath>
#include <limits>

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
#include "dragpuzzle/pyramid_item_script.h"
#include "platform/engine/engine.h"
#include "platform/engine/sprite_renderer.h"

namespace {

constexpr int kLabelOrder = 10;  // the buttons' layer

}  // namespace

void DragPuzzleScript::start() {
    setVariables();
    setUI();
    showLevelBand(engine(), std::max(1, GameModel::drag_puzzle_level()), kLabelOrder);
}

void DragPuzzleScript::setVariables() {
    is_game_over = is_game_win = false;
    const float w = GameModel::scene_unit_w(), h = GameModel::scene_unit_h();
    for (kel::SceneObject* t : pull_types) {
        const float s = GameModel::calculateWidthBaceSceneWidth(*t, 12);
        t->setLocalScale({s, s, 1});
    }
    pull_unit_w = w / 100 * 12;
    mainDotesDictionary = {{"top_left", {-0.25f * w, 0.25f * h}},
                           {"top_right", {0.25f * w, 0.25f * h}},
                           {"bottom_left", {-0.25f * w, -0.25f * h}},
                           {"bottom_right", {0.25f * w, -0.25f * h}}};
    selected_item_types.clear();
    const std::vector<int> rows = generatePyramidsData();
    for (const auto& [name, centre] : mainDotesDictionary) createPyramid(name, centre, rows);
    win_positions.clear();
    for (int i = 0; i < win_line_count; ++i)
        win_positions.push_back(
            {pull_unit_w * 0.5f - pull_unit_w * static_cast<float>(win_line_count) * 0.5f + pull_unit_w * i, 0});
    win_line_item_list.clear();
    active_win_position_index = 0;
}

std::vector<int> DragPuzzleScript::generatePyramidsData() {
    LevelPlan plan = planLevel(GameModel::drag_puzzle_level(), static_cast<int>(pull_types.size()));
    selected_item_types = std::move(plan.itemTypes);
    return plan.rowSizes;
}

void DragPuzzleScript::createPyramid(const std::string& pyramid_name, kel::Vec2 point,
                                     const std::vector<int>& item_count_per_row) {
    auto pyramid = std::make_unique<PyramidScript>(pyramid_name);
    std::vector<std::pair<kel::Uuid, int>> keyed;
    for (int type : selected_item_types) keyed.push_back({engine().random().newUuid(), type});
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    std::size_t j = 0;
    for (std::size_t r = 0; r < item_count_per_row.size(); ++r) {
        const int n = item_count_per_row[r];
        if (n < 1) continue;
        const float a = 6.2831855f / static_cast<float>(n);
        const float radius = static_cast<float>(n) * 1.5f / 10;
        for (int k = 0; k < n && j < keyed.size(); ++k, ++j) {
            const int type = keyed[j].second;
            kel::SceneObject& item = engine().clone(*pull_types.at(static_cast<std::size_t>(type)));
            const float angle = a * static_cast<float>(k);
            item.setPosition({radius * std::cos(angle) + point.x, radius * std::sin(angle) + point.y, 0});
            item.get<kel::SpriteRenderer>()->order = -static_cast<int>(r);
            auto* script = item.get<PyramidItemScript>();
            script->item_data(PyramidItemData(pyramid_name, static_cast<int>(r), type, &item));
            script->clickEventHandler.subscribe(this, &DragPuzzleScript::onItemClick);
            pyramid->addItemInPyramid(item);
            ++entire_item_count;
        }
    }
    all_pyramid_scripts.push_back(std::move(pyramid));
}

void DragPuzzleScript::onItemClick(PyramidItemScript& source, PyramidItemlClickEventArgs& args) {
    if (is_game_over || is_game_win || pull__moved) return;
    if (active_win_position_index >= static_cast<int>(win_positions.size())) return;
    for (const auto& pyramid : all_pyramid_scripts) {
        if (pyramid->getName() == args.data.getPyramidName()) {
            pyramid->onPyramidItemClick(args.data.getRow());
            break;
        }
    }
    source.setPicked();
    const kel::Vec2 slot = win_positions[static_cast<std::size_t>(active_win_position_index)];
    ++active_win_position_index;
    engine().startRoutine(object(), animateClickedItem(*args.data.getSceneObject(), slot));
}

kel::Routine DragPuzzleScript::animateClickedItem(kel::SceneObject& item, kel::Vec2 position) {
    for (;;) {
        const kel::Vec3 p = item.position();
        const float dx = position.x - p.x, dy = position.y - p.y, dz = -p.z;
        const float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
        if (distance == 0) break;
        pull__moved = true;
        const float step = engine().deltaTime() * kFlightSpeed;
        if (distance <= step) {
            item.setPosition({position.x, position.y, 0});
        } else {
            const float f = step / distance;
            item.setPosition({p.x + dx * f, p.y + dy * f, p.z + dz * f});
        }
        co_await kel::NextFrame{};
    }
    --entire_item_count;
    checkToClear(item);
    pull__moved = false;
    if (active_win_position_index > static_cast<int>(win_positions.size()) - 1) {
        is_game_over = true;
        showGameOver();
    } else if (entire_item_count <= 0 && !is_game_over) {
        is_game_win = true;
        showGameWin();
    }
}

void DragPuzzleScript::checkToClear(kel::SceneObject& item) {
    win_line_item_list.push_back(&item);
    if (win_line_item_list.size() < 3) return;
    std::vector<int> types;
    for (kel::SceneObject* o : win_line_item_list) types.push_back(o->get<PyramidItemScript>()->item_data().getTypeIndex());
    if (findRunOfThree(types) < 0) return;
    // Before this landing the line never held three in a row, so the run is the last three.
    for (int i = 0; i < 3; ++i) {
        engine().destroy(*win_line_item_list.back());
        win_line_item_list.pop_back();
    }
    active_win_position_index -= 3;
    engine().trace().event("clear", {{"game", "dragpuzzle"}, {"type", types.back()}});
}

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
    showLevelsWon(level, GameModel::drag_puzzle_level());
}

void DragPuzzleScript::showLevelsWon(int won, int next) {
    // The level won (with a star) under home, the next one under next.
    const float w = GameModel::scene_unit_w(), half = 0.19f * w;
    kel::AssetStore& assets = engine().assets();
    showLabel(makeLabelObject(engine(), "levelWon", kLabelOrder), paintLabel(assets, {{"L " + std::to_string(won) + " *"}}),
              {-0.2f * w - half, -3.0f, -0.2f * w + half, -2.6f});
    showLabel(makeLabelObject(engine(), "levelNext", kLabelOrder), paintLabel(assets, {{"L " + std::to_string(next)}}),
              {0.2f * w - half, -3.0f, 0.2f * w + half, -2.6f});
}

void DragPuzzleScript::showGameOver() {
    engine().trace().event("lose", {{"game", "dragpuzzle"}});
    showEndButtons(*btnTryAgain);
}

void DragPuzzleScript::setUI() {
    placeInCorner(*btnBack, Corner::TopLeft);
    auto* back = btnBack->get<NavigationButtonClickEvent>();
    back->setBtnNavigation(GameScenes::SELECT_SCENE);
    back->btnEventHandler.subscribe(this, &DragPuzzleScript::onNavigationButtonClick);
    stretchOverScene(*sceneBackground);
    if (winLine) {
        // The tray spans the seven slots.
        const float t = pull_unit_w * static_cast<float>(win_line_count) /
                        (winLine->get<kel::SpriteRenderer>()->sprite->rect.w / 100);
        winLine->setLocalScale({t, t, 1});
    }
}

void DragPuzzleScript::onNavigationButtonClick(kel::ScriptComponent&, ButtonClickEventArgs& args) {
    if (args.type == GameScenes::SELECT_SCENE) engine().loadScene(GameScenes::SELECT_SCENE);
    else if (args.type == GameScenes::DRAG_PUZZLE_SELECT) engine().loadScene(GameScenes::DRAG_PUZZLE_SELECT);
}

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
