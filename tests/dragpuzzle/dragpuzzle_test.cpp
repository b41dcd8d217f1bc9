/*
 * Tests the pyramid puzzle from the bare plan of a level up to whole games played by simulated
 * touches. The LevelPlan tests call plain functions; PyramidPieces puts hand-made items on a bare
 * engine; DragPuzzleScene runs the real scenes. In the scene tests, clickable() works out from the
 * pyramids what can be taken, pick() taps one item and land() runs frames until it reaches the
 * line, because the game takes no second item during a flight. Results are read from the
 * controller's fields, the trace events and the progress file, and the last tests store a board,
 * resume it and play it against the plain board rules.
 */
#include <gtest/gtest.h>

#include "platform/engine/hit_areas.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <numbers>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/monetization_manager.h"
#include "core/game_model.h"
#include "core/layout.h"
#include "core/game_scenes.h"
#include "core/progress_files.h"
#include "dragpuzzle/drag_puzzle_designs.h"
#include "dragpuzzle/drag_puzzle_script.h"
#include "dragpuzzle/dragpuzzle.h"
#include "dragpuzzle/level_plan.h"
#include "dragpuzzle/navigation_button.h"
#include "dragpuzzle/pyramid_item_script.h"
#include "dragpuzzle/pyramid_script.h"
#include "tests/support/game_scene_fixture.h"
#include "tests/support/scene_harness.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_engine.h"

namespace {

using kel::SceneObject;
using kel::TouchPhase;
using kel::Vec2;
using kel::Vec3;

// Each of `groups` three times over.
std::vector<int> inThrees(const std::vector<int>& groups) {
    std::vector<int> out;
    for (int t : groups) out.insert(out.end(), 3, t);
    return out;
}

// ---- The plan of a level ----

TEST(LevelPlan, RowsAndTypesGrowWithTheLevel) {
    // Level L has L * (L + 1) / 2 groups of three and L + 1 types dealt in turn. Rows start at 3
    // seats and grow by one up to 7, and the last row takes what is left. Level 4 has 10 groups,
    // so 30 items: 3 + 4 + 5 + 6 + 7 fill 25 seats and the last row gets 5.
    const struct {
        int level;
        std::vector<int> rows;
        std::vector<int> groupTypes;  // the type of each group of three items
    } cases[] = {
        {0, {}, {}},
        {1, {3}, {0}},
        {2, {3, 4, 2}, {0, 1, 2}},
        {3, {3, 4, 5, 6}, {0, 1, 2, 3, 0, 1}},
        {4, {3, 4, 5, 6, 7, 5}, {0, 1, 2, 3, 4, 0, 1, 2, 3, 4}},
        {5, {3, 4, 5, 6, 7, 7, 7, 6}, {0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5, 0, 1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level);
        const LevelPlan plan = planLevel(c.level, 16);
        EXPECT_EQ(plan.rowSizes, c.rows);
        EXPECT_EQ(plan.itemTypes, inThrees(c.groupTypes));
        int seats = 0;
        for (int n : plan.rowSizes) seats += n;
        EXPECT_EQ(seats, static_cast<int>(plan.itemTypes.size())) << "every item has a seat and no seat is empty";
    }
}

TEST(LevelPlan, TypesWrapAtTheLastTemplate) {
    // The number of types is the smaller of level + 1 and the template count. Level 2 needs three
    // types and has three templates, so nothing wraps early; level 3 would need a fourth, so its
    // fourth group goes back to type 0.
    const struct {
        int level, templates;
        std::vector<int> groupTypes;
    } cases[] = {
        {3, 3, {0, 1, 2, 0, 1, 2}},  // as many templates as the level: the level's own type is missing
        {2, 3, {0, 1, 2}},
        {5, 2, {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0}},
        {4, 1, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " with " << c.templates << " templates");
        const LevelPlan plan = planLevel(c.level, c.templates);
        EXPECT_EQ(plan.itemTypes, inThrees(c.groupTypes));
        EXPECT_EQ(plan.rowSizes, planLevel(c.level, 16).rowSizes) << "rows do not depend on the templates";
    }
}

TEST(LevelPlan, NoLevelBelowOneHasItems) {
    for (int level : {0, -1, -7}) {
        SCOPED_TRACE(level);
        const LevelPlan plan = planLevel(level, 16);
        EXPECT_TRUE(plan.rowSizes.empty());
        EXPECT_TRUE(plan.itemTypes.empty());
    }
}

TEST(LevelPlan, ItemCountsNeverOverflow) {
    EXPECT_EQ(itemsPerPyramid(1), 3);
    // 3 * 37838 * 37839 / 2 is 2147628123, just above the int limit of 2147483647.
    EXPECT_EQ(itemsPerPyramid(37838), std::int64_t{2147628123});  // more than an int holds
    // The result fits 64 bits, but 3 * L * (L + 1) does not at this level: it is about 1.4e19
    // against a limit of about 9.2e18. The halving has to come before the tripling.
    EXPECT_EQ(itemsPerPyramid(std::numeric_limits<int>::max()), std::int64_t{6917529024419856384});
    // The formula alone is positive for negative levels, for example 3 * (-4 * -3) / 2 = 18 at
    // level -4, so zero has to come from a separate case for levels below one.
    EXPECT_EQ(itemsPerPyramid(std::numeric_limits<int>::min()), 0);
}

TEST(LevelPlan, LevelsAboveTheMaximumBuildTheMaximum) {
    // The cap applies to the plan that gets built, not to itemsPerPyramid, which keeps growing
    // with the level.
    const LevelPlan highest = planLevel(kMaxBuiltLevel, 16);
    EXPECT_EQ(static_cast<std::int64_t>(highest.itemTypes.size()), itemsPerPyramid(kMaxBuiltLevel));
    for (int level : {kMaxBuiltLevel + 1, 100, 10000, 37838, std::numeric_limits<int>::max()}) {
        SCOPED_TRACE(level);
        const LevelPlan plan = planLevel(level, 16);
        EXPECT_EQ(plan.rowSizes, highest.rowSizes);
        EXPECT_EQ(plan.itemTypes, highest.itemTypes);
    }
    // Shows that the cap starts exactly at kMaxBuiltLevel: one level lower still builds a smaller
    // pyramid.
    EXPECT_LT(planLevel(kMaxBuiltLevel - 1, 16).itemTypes.size(), highest.itemTypes.size());
}

TEST(LevelPlan, RunOfThreeIsFoundWhereItStarts) {
    // The answer is the index of the run's first item, or -1 when there is none. A run of four
    // counts from its start, so B A A A A gives 1 and not 2.
    constexpr int A = 4, B = 9;
    const struct {
        std::vector<int> types;
        int run;
    } cases[] = {
        {{}, -1},
        {{A, A}, -1},
        {{A, B, A, A}, -1},  // three A, but not neighbours
        {{A, A, B, B, B}, 2},
        {{A, A, A, B}, 0},
        {{B, A, A, A, A}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.types));
        EXPECT_EQ(findRunOfThree(c.types), c.run);
    }
}

// ---- Items and pyramids on their own ----

// Counts the clicks an item raises.
struct ClickCounter {
    int clicks = 0;
    // A copy taken from the event's arguments, so a test can still read it after the event is
    // over.
    PyramidItemData last;
    void onClick(PyramidItemScript&, PyramidItemlClickEventArgs& args) {
        ++clicks;
        last = args.data;
    }
};

// Hand-made items on a bare engine: a 1-unit picture with a circle of radius 0.5.
class PyramidPieces : public testing::Test {
protected:
    void SetUp() override {
        // GameModel keeps its state in statics that outlive a test, so it is cleared before the
        // screen size is set again.
        GameModel::reset();
        GameModel::setScreenMetrics(1080, 1920);
    }

    SceneObject& item(int row, Vec2 at = {}) {
        SceneObject& o = e.createObject("item");
        o.add<kel::SpriteRenderer>(kel::test::blankSprite(100, 100));
        o.add<kel::CircleCollider>(0.5f);
        auto& script = o.add<PyramidItemScript>();
        // The row travels in the item's own data, since addItemInPyramid is given nothing but the
        // object. Every hand-made item says "top_left" and type 7, whatever pyramid it is put in,
        // and reports its clicks to the one shared counter.
        script.item_data(PyramidItemData("top_left", row, 7, &o));
        script.clickEventHandler.subscribe(&counter, &ClickCounter::onClick);
        o.setPosition({at.x, at.y, 0});
        return o;
    }
    void fill(PyramidScript& pyramid, const std::vector<int>& rows) {
        for (std::size_t row = 0; row < rows.size(); ++row)
            for (int k = 0; k < rows[row]; ++k) pyramid.addItemInPyramid(item(static_cast<int>(row)));
    }
    static PyramidItemScript& script(SceneObject& o) { return *o.get<PyramidItemScript>(); }
    static float alpha(const SceneObject* o) { return o->get<kel::SpriteRenderer>()->color.a; }

    void touches(std::vector<Vec2> worldPoints) {
        // Each point is one finger, with its index as the finger's id. All fingers go down in the
        // same frame and are lifted in the next, so two points make a real two-finger touch and
        // not two taps in a row.
        std::vector<kel::Touch> t;
        for (std::size_t i = 0; i < worldPoints.size(); ++i)
            t.push_back({static_cast<int>(i), TouchPhase::Began, te.screenOf(worldPoints[i])});
        te.frame(t);
        for (auto& touch : t) touch.phase = TouchPhase::Ended;
        te.frame(t);
    }

    kel::test::TestEngine te;
    // Refers into `te`, so it has to be declared after it.
    kel::Engine& e = *te.engine;
    ClickCounter counter;
};

TEST_F(PyramidPieces, RowsStartLitFaintAndHidden) {
    PyramidScript pyramid("top_left");
    fill(pyramid, {3, 4, 2});

    ASSERT_EQ(pyramid.allItems().size(), 3u);
    EXPECT_EQ(pyramid.allItems()[1].size(), 4u);
    EXPECT_EQ(pyramid.activeRowIndex(), 0);
    EXPECT_EQ(pyramid.activeItemCount(), 3);
    // The active row is fully lit, the one after it is faint at 0.3, and deeper rows cannot be
    // seen.
    const float expected[] = {1.0f, 0.3f, 0.0f};
    for (std::size_t r = 0; r < 3; ++r)
        for (const SceneObject* o : pyramid.allItems()[r]) EXPECT_FLOAT_EQ(alpha(o), expected[r]) << "row " << r;
}

TEST_F(PyramidPieces, EmptyingARowActivatesTheNext) {
    PyramidScript pyramid("top_left");
    fill(pyramid, {3, 4, 2});
    const auto& rows = pyramid.allItems();

    // Each call reports one item of the row as taken. Row 0 holds 3, so two calls leave a count of
    // 1 and change nothing else; the third empties the row, moves the index to 1 and loads the
    // count with the 4 items of row 1.
    pyramid.onPyramidItemClick(0);
    pyramid.onPyramidItemClick(0);
    EXPECT_EQ(pyramid.activeRowIndex(), 0);
    EXPECT_EQ(pyramid.activeItemCount(), 1);
    for (SceneObject* o : rows[1]) EXPECT_FLOAT_EQ(alpha(o), 0.3f) << "row 1 waits until row 0 is empty";

    pyramid.onPyramidItemClick(0);
    EXPECT_EQ(pyramid.activeRowIndex(), 1);
    EXPECT_EQ(pyramid.activeItemCount(), 4);
    // The new row is lit at once but may not click yet. Otherwise the touch that took the last
    // item above could also take an item lying under the same finger.
    for (SceneObject* o : rows[1]) {
        EXPECT_FLOAT_EQ(alpha(o), 1.0f);
        EXPECT_FALSE(script(*o).allowToClick());
        EXPECT_EQ(script(*o).active_row_index, 1);
    }
    // Row 2 only moves up from hidden to faint. Its items still hold 0 as the active row, so they
    // stay closed to clicks.
    for (SceneObject* o : rows[2]) {
        EXPECT_FLOAT_EQ(alpha(o), 0.3f);
        EXPECT_EQ(script(*o).active_row_index, 0) << "only the active row hears of it";
    }

    for (int k = 0; k < 4; ++k) pyramid.onPyramidItemClick(1);
    EXPECT_EQ(pyramid.activeRowIndex(), 2);
    EXPECT_EQ(pyramid.activeItemCount(), 2);
    for (SceneObject* o : rows[2]) {
        EXPECT_FLOAT_EQ(alpha(o), 1.0f);
        EXPECT_EQ(script(*o).active_row_index, 2);
    }

    // Past the last row nothing is left to light; the count and index just move on.
    pyramid.onPyramidItemClick(2);
    pyramid.onPyramidItemClick(2);
    EXPECT_EQ(pyramid.activeRowIndex(), 3);
    EXPECT_EQ(pyramid.activeItemCount(), 0);
    pyramid.onPyramidItemClick(2);
    EXPECT_EQ(pyramid.activeRowIndex(), 4);
    EXPECT_EQ(pyramid.activeItemCount(), -1);
    for (const auto& row : rows)
        for (SceneObject* o : row) EXPECT_FLOAT_EQ(alpha(o), 1.0f);
}

TEST_F(PyramidPieces, ActiveItemClicksOnASingleTouchInsideItsHitArea) {
    SceneObject& o = item(0, {1, 1});
    // The point is 0.42 from the centre at (1, 1), within the radius of 0.5. The last point below,
    // (1.4, 1.4), is 0.57 away but still inside the square from 0.5 to 1.5, so its click shows
    // that the square decides.
    touches({{1.3f, 1.3f}});
    ASSERT_EQ(counter.clicks, 1);
    EXPECT_EQ(counter.last.getSceneObject(), &o);
    EXPECT_EQ(counter.last.getPyramidName(), "top_left");
    EXPECT_EQ(counter.last.getTypeIndex(), 7);

    touches({{1.0f, 2.0f}});  // beyond the circle's square
    EXPECT_EQ(counter.clicks, 1);
    touches({{1.4f, 1.4f}});  // inside the circle's square, outside the circle
    EXPECT_EQ(counter.clicks, 2);
}

TEST_F(PyramidPieces, NewlyActiveItemOnlyRearmsOnTheFirstTouch) {
    // The touch that re-arms an item is used up by doing so, wherever it falls: even one right on
    // the item does not click. The touch after it does.
    const struct {
        const char* name;
        Vec2 firstTouch;
    } cases[] = {{"first touch on the item", {1, 1}}, {"first touch far away", {-2, -3}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        counter.clicks = 0;
        SceneObject& o = item(1, {1, 1});
        script(o).setActiveRowIndex(1);
        ASSERT_FALSE(script(o).allowToClick());

        touches({c.firstTouch});
        EXPECT_EQ(counter.clicks, 0);
        EXPECT_TRUE(script(o).allowToClick());

        touches({{1, 1}});
        EXPECT_EQ(counter.clicks, 1);
        // Both cases use the same spot, so the first item has to be gone before the next one is
        // touched, or it would click as well.
        e.destroy(o);
        te.frame();
    }
}

TEST_F(PyramidPieces, TwoFingersNeitherClickNorRearm) {
    SceneObject& armed = item(0, {1, 1});
    SceneObject& waiting = item(1, {-1, -1});
    script(waiting).setActiveRowIndex(1);

    // The second call swaps the points, so each item is touched once by each finger. The outcome
    // must not depend on which finger comes first in the list.
    touches({{1, 1}, {-1, -1}});
    touches({{-1, -1}, {1, 1}});
    EXPECT_EQ(counter.clicks, 0);
    EXPECT_FALSE(script(waiting).allowToClick());
    EXPECT_TRUE(script(armed).allowToClick());

    touches({{-1, -1}});
    EXPECT_EQ(counter.clicks, 0) << "the first single touch still only re-arms";
    touches({{-1, -1}});
    EXPECT_EQ(counter.clicks, 1);
}

TEST_F(PyramidPieces, ItemsOutsideTheActiveRowOrAlreadyPickedNeverClick) {
    item(2, {1, 1});
    SceneObject& below = item(1, {-1, -1});
    SceneObject& picked = item(0, {1, -2});
    script(picked).setPicked();
    script(below).setActiveRowIndex(2);  // an index past its row: its row is done
    touches({{0, 0}});                   // re-arms `below`

    // Three rounds, so that a touch which merely re-arms an item cannot be the reason why nothing
    // clicked.
    for (int i = 0; i < 3; ++i) {
        touches({{1, 1}});
        touches({{-1, -1}});
        touches({{1, -2}});
    }
    EXPECT_EQ(counter.clicks, 0);
}

// ---- The play scene ----

// The pyramid puzzle's two scenes over blank 100 × 100 pictures on a 1080 × 1920
// screen, with a monetization manager kept across loads as the menu keeps it. The ads
// SDK never becomes ready, so an interstitial request only leaves its trace line.
// Progress files go to a fresh directory per test.
class DragPuzzleScene : public kel::test::GameSceneFixture {
protected:
    DragPuzzleScene() : GameSceneFixture("dragpuzzle") {}

    void SetUp() override {
        GameSceneFixture::SetUp();
        // Copies for the screen the test starts with. They do not follow a later setScreen call.
        W = GameModel::scene_unit_w();
        H = GameModel::scene_unit_h();
        e.registerScene(GameScenes::DRAG_PUZZLE_SELECT, buildDragPuzzleSelect);
        e.registerScene(GameScenes::DRAG_PUZZLE, buildDragPuzzle);
    }

    // Opens the play scene straight away at the given level.
    void openLevel(int level) {
        // Goes round the loading scene, so no progress file is read and levels that the loader
        // would raise to 1, such as 0 or -1, can be opened. The level must be set before the scene
        // is built from it.
        GameModel::drag_puzzle_level(level);
        e.loadScene(GameScenes::DRAG_PUZZLE);
        te.frame();
    }
    // Opens the play scene on a board whose pyramids hold `types` in reading order.
    void openBoard(int level, const std::array<std::vector<int>, kPyramidCount>& types) {
        // Fixes the types that openLevel leaves to the shuffle. The row sizes still come from the
        // plan, so each list needs as many types as the level has items per pyramid: 9 at level 2.
        resumeDragPuzzle(e, freshBoard(level, planLevel(level, kItemTemplateCount).rowSizes, types));
        te.frames(2);
    }
    // Opens the game as the menu does: the loading scene reads the progress file.
    void openThroughLoader() {
        // The loading scene starts the play scene by itself, so this takes more frames than
        // opening the play scene directly.
        e.loadScene(GameScenes::DRAG_PUZZLE_SELECT);
        te.frames(3);
    }

    std::string progressPath() const { return dir.path + "/Kelvoro/" + ProgressFiles::DRAG_FILE; }
    void writeProgress(const std::string& text) { kel::test::writeBytes(progressPath(), text); }
    std::optional<int> storedLevel() const {
        // No file gives nullopt, which lets a test tell a level that was never stored from a
        // stored one.
        std::ifstream in(progressPath(), std::ios::binary);
        if (!in) return std::nullopt;
        std::stringstream text;
        text << in.rdbuf();
        return readProgressLevel(text.str(), ProgressFiles::DRAG_KEY);
    }

    DragPuzzleScript& game() const { return *e.find("DragPuzzleController")->get<DragPuzzleScript>(); }
    static PyramidItemScript& script(const SceneObject* o) { return *o->get<PyramidItemScript>(); }
    static int typeOf(const SceneObject* o) { return script(o).item_data().getTypeIndex(); }
    const PyramidScript& pyramidOf(const SceneObject* o) const {
        for (const auto& p : game().all_pyramid_scripts)
            if (p->getName() == script(o).item_data().getPyramidName()) return *p;
        throw std::logic_error("item of no pyramid");
    }

    // The pyramids' items that still exist (a cleared item is gone for good).
    std::vector<SceneObject*> liveItems() const {
        // A pyramid keeps its pointers to cleared items, so they may point to objects that no
        // longer exist. Each pointer is looked up among the engine's live objects first, and only
        // then followed; the order of the two conditions below matters.
        const auto objects = e.liveObjects();
        const std::set<SceneObject*> live(objects.begin(), objects.end());
        std::vector<SceneObject*> out;
        for (const auto& p : game().all_pyramid_scripts)
            for (const auto& row : p->allItems())
                for (SceneObject* o : row)
                    if (live.count(o) && o->get<PyramidItemScript>()) out.push_back(o);
        return out;
    }
    // Items a player can take now: unpicked, in their pyramid's active row.
    std::vector<SceneObject*> clickable() const {
        // Goes by row and picked state and does not ask allowToClick. The result is ordered by
        // pyramid, then row, then place in the row, so front() takes from the first pyramid for as
        // long as that has items.
        std::vector<SceneObject*> out;
        for (SceneObject* o : liveItems())
            if (!script(o).isPicked() && script(o).item_data().getRow() == pyramidOf(o).activeRowIndex())
                out.push_back(o);
        return out;
    }
    SceneObject* clickableWhere(const std::function<bool(int type)>& keep) const {
        for (SceneObject* o : clickable())
            if (keep(typeOf(o))) return o;
        return nullptr;
    }
    std::vector<int> lineTypes() const {
        std::vector<int> types;
        for (const SceneObject* o : game().win_line_item_list) types.push_back(typeOf(o));
        return types;
    }
    // Whether landing an item of `type` now would make three equal neighbours.
    bool wouldClear(int type) const {
        // Items land at the end of the line, so only the last two can form a run with the new one.
        // With 2 0 0 on the line, type 0 would clear and type 2 would not.
        const auto line = lineTypes();
        const std::size_t n = line.size();
        return n >= 2 && line[n - 1] == type && line[n - 2] == type;
    }
    std::map<std::string, std::vector<std::vector<int>>> layout() const {
        // Follows every pointer in the pyramids, so it may be called only while no item has been
        // cleared yet.
        std::map<std::string, std::vector<std::vector<int>>> out;
        for (const auto& p : game().all_pyramid_scripts)
            for (const auto& row : p->allItems()) {
                out[p->getName()].emplace_back();
                for (const SceneObject* o : row) out[p->getName()].back().push_back(typeOf(o));
            }
        return out;
    }

    // Runs frames until the flying item has landed.
    void land() {
        // Sixty frames are one second of game time, the bound on a flight. When nothing is in the
        // air the loop ends at once, so calling this after a tap that took nothing does no harm.
        for (int k = 0; k < 60 && game().pull__moved; ++k) te.frame();
        ASSERT_FALSE(game().pull__moved) << "a flight lasts less than a second";
    }
    // Taps the item and lets it land; false when the tap did not take it.
    [[nodiscard]] bool pick(SceneObject* o) {
        // Accepts null, so that the result of clickableWhere can be passed straight in: finding no
        // such item becomes a failed pick.
        if (!o) return false;
        tap(*o);
        if (!script(o).isPicked()) return false;
        land();
        // A failed ASSERT inside land() only leaves land(), so the flag is read again here to pass
        // the failure on to the caller.
        return !game().pull__moved;
    }
    // Picks an item that makes no three equal neighbours.
    [[nodiscard]] bool pickWithoutClear() {
        // Types start at 0, so -1 differs from each of them and any item will do on an empty line.
        // A type other than the last one is tried first; repeating the last type is the fallback,
        // allowed while just one of it stands at the end. If neither exists, pick gets null and
        // returns false.
        const int last = lineTypes().empty() ? -1 : lineTypes().back();
        SceneObject* o = clickableWhere([&](int t) { return t != last; });
        if (!o) o = clickableWhere([&](int t) { return !wouldClear(t); });
        return pick(o);
    }
    [[nodiscard]] bool pickType(int type) {
        return pick(clickableWhere([&](int t) { return t == type; }));
    }
    void winLevelOne() {
        // Four pyramids of 3 items, all of type 0: every third landing clears the line, so it
        // never fills up and any item can be taken at any time.
        openLevel(1);
        for (int i = 0; i < 12; ++i) ASSERT_TRUE(pick(clickableWhere([](int) { return true; }))) << "pick " << i;
        ASSERT_TRUE(game().is_game_win);
    }
    void loseLevelTwo() {
        // Expects level 2 to be open already. Seven is the number of slots on the line, and none
        // of these landings clears anything.
        for (int i = 0; i < 7; ++i) ASSERT_TRUE(pickWithoutClear()) << "pick " << i;
        ASSERT_TRUE(game().is_game_over);
    }
    // The type most often found among the clickable items.
    int commonestClickableType(std::optional<int> except = std::nullopt) const {
        // Comparing with an empty `except` is never equal, so without an argument no type is left
        // out. At least one clickable item of another type must exist, because the largest entry
        // is read without a check. On a tie the lowest type wins, as the map is sorted and
        // max_element returns the first of equals.
        std::map<int, int> counts;
        for (SceneObject* o : clickable())
            if (typeOf(o) != except) ++counts[typeOf(o)];
        return std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })
            ->first;
    }
    int clickableOfType(int type) const {
        const auto c = clickable();
        return static_cast<int>(std::count_if(c.begin(), c.end(), [&](SceneObject* o) { return typeOf(o) == type; }));
    }

    // Seven slots, 0.12 of the scene's width apart and centred on the middle one: slot 3 is at x =
    // 0, slot 0 at -0.36 * W and slot 6 at 0.36 * W.
    float slotX(int i) const { return 0.12f * W * static_cast<float>(i - 3); }
    void expectAtSlot(const SceneObject* o, int i) const {
        EXPECT_NEAR(o->position().x, slotX(i), 1e-4) << "slot " << i;
        EXPECT_NEAR(o->position().y, 0, 1e-4) << "slot " << i;
    }

    void forgetTrace() {
        // Emptying the text is not enough: clear() also resets the stream's error and end flags.
        // Events checked after this call are then only those that came later.
        trace.str("");
        trace.clear();
    }
    void expectButtonAt(const char* name, float x) const {
        const SceneObject* o = e.find(name);
        ASSERT_NE(o, nullptr) << name;
        EXPECT_NEAR(o->position().x, x, 1e-4) << name;
        EXPECT_NEAR(o->position().y, -2, 1e-5) << name;
    }

    float W = 0, H = 0;
};

TEST_F(DragPuzzleScene, ItemsSitOnRingsAroundTheQuarterPoints) {
    openLevel(4);
    const std::map<std::string, Vec2> centres = {{"top_left", {-0.25f * W, 0.25f * H}},
                                                 {"top_right", {0.25f * W, 0.25f * H}},
                                                 {"bottom_left", {-0.25f * W, -0.25f * H}},
                                                 {"bottom_right", {0.25f * W, -0.25f * H}}};
    const std::vector<int> rows = {3, 4, 5, 6, 7, 5};
    // Each pyramid gets the same items in its own shuffled order, so both sides are sorted before
    // they are compared.
    std::vector<int> collection = planLevel(4, 16).itemTypes;
    std::sort(collection.begin(), collection.end());

    ASSERT_EQ(game().all_pyramid_scripts.size(), 4u);
    std::set<std::string> names;
    for (const auto& pyramid : game().all_pyramid_scripts) {
        SCOPED_TRACE(pyramid->getName());
        names.insert(pyramid->getName());
        ASSERT_TRUE(centres.count(pyramid->getName()));
        const Vec2 c = centres.at(pyramid->getName());
        const auto& items = pyramid->allItems();
        ASSERT_EQ(items.size(), rows.size());
        std::vector<int> types;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const int n = rows[r];
            ASSERT_EQ(static_cast<int>(items[r].size()), n) << "row " << r;
            for (int k = 0; k < n; ++k) {
                SCOPED_TRACE(testing::Message() << "row " << r << " item " << k);
                const SceneObject* o = items[r][static_cast<std::size_t>(k)];
                // A row of n items is a ring with radius 0.15 * n, so 0.45 for 3 items and 1.05
                // for 7. Item 0 sits at angle 0, straight to the right of the centre, which later
                // tests rely on.
                const double angle = 2 * std::numbers::pi * k / n, radius = n * 0.15;
                EXPECT_NEAR(o->position().x, c.x + radius * std::cos(angle), 1e-4);
                EXPECT_NEAR(o->position().y, c.y + radius * std::sin(angle), 1e-4);
                // Deeper rows have lower drawing orders, so they are drawn behind the rows that
                // are taken first.
                EXPECT_EQ(o->get<kel::SpriteRenderer>()->order, -static_cast<int>(r));
                EXPECT_FLOAT_EQ(o->get<kel::SpriteRenderer>()->color.a, r == 0 ? 1.0f : r == 1 ? 0.3f : 0.0f);
                EXPECT_EQ(script(o).item_data().getRow(), static_cast<int>(r));
                EXPECT_EQ(script(o).item_data().getPyramidName(), pyramid->getName());
                types.push_back(typeOf(o));
            }
        }
        std::sort(types.begin(), types.end());
        EXPECT_EQ(types, collection) << "each pyramid holds the level's whole collection";
    }
    EXPECT_EQ(names.size(), 4u);
    EXPECT_EQ(game().entire_item_count, 4 * 30);
}

// A rotation, or a resized window, builds the pyramids again in the new shape from the
// board as it stands: the items on the line stay there and those taken stay taken; an
// item in flight lands first.
TEST_F(DragPuzzleScene, ANewScreenShapeBuildsTheBoardAgainAsItStands) {
    layOutEachSceneInItsScreen(e);
    openLevel(2);
    tap(*clickable()[0]);
    // The new shape arrives while the tapped item is still in the air.
    e.setScreen(1200, 1920);
    te.frame();
    // Width in scene units tells the shapes apart: 5.62 for 1080 pixels and 6.25 for 1200.
    EXPECT_FLOAT_EQ(GameModel::scene_unit_w(), 5.62f) << "the flight ends in the old shape";
    land();
    te.frame();
    ASSERT_FLOAT_EQ(GameModel::scene_unit_w(), 6.25f);
    EXPECT_EQ(lineTypes().size(), 1u);
    // 36 items at level 2 less the one that landed. Of the 12 in the top rows 11 are left, so the
    // new build did not deal the taken item out again.
    EXPECT_EQ(game().entire_item_count, 35);
    EXPECT_EQ(clickable().size(), 11u) << "the top rows' other items";
    for (const SceneObject* o : game().win_line_item_list) EXPECT_NEAR(o->position().y, 0, 1e-5) << "on the line";
}

TEST_F(DragPuzzleScene, LevelOneIsTwelveItemsOfOneType) {
    openLevel(1);
    const auto items = liveItems();
    ASSERT_EQ(items.size(), 12u);
    for (const SceneObject* o : items) EXPECT_EQ(typeOf(o), 0);
    for (const auto& p : game().all_pyramid_scripts) {
        EXPECT_EQ(p->allItems().size(), 1u);
        EXPECT_EQ(p->activeItemCount(), 3);
    }
    EXPECT_EQ(game().entire_item_count, 12);
}

TEST_F(DragPuzzleScene, PickedItemsFillTheLineAndThreeEqualOnesLeaveIt) {
    openLevel(1);
    const auto items = clickable();
    ASSERT_TRUE(pick(items[0]));
    ASSERT_TRUE(pick(items[1]));
    EXPECT_EQ(lineTypes(), (std::vector<int>{0, 0}));
    // The index is the next free slot, which equals the number of items on the line once nothing
    // is flying. It goes to 2 here and falls back to 0 when the third item clears all three.
    EXPECT_EQ(game().active_win_position_index, 2);
    expectAtSlot(items[0], 0);
    expectAtSlot(items[1], 1);
    EXPECT_FLOAT_EQ(items[0]->position().z, 0);
    EXPECT_TRUE(events("clear").empty());

    ASSERT_TRUE(pick(items[2]));
    te.frame();
    EXPECT_TRUE(lineTypes().empty());
    EXPECT_EQ(game().active_win_position_index, 0);
    EXPECT_EQ(liveItems().size(), 9u) << "the three are gone";
    ASSERT_EQ(events("clear").size(), 1u);
    EXPECT_EQ(events("clear")[0]["type"], 0);
    EXPECT_FALSE(game().is_game_over || game().is_game_win);

    SceneObject* next = clickable().front();
    ASSERT_TRUE(pick(next));
    expectAtSlot(next, 0);
}

TEST_F(DragPuzzleScene, FlightsGoAtTwentyUnitsASecond) {
    openLevel(1);
    SceneObject* o = clickable().front();
    const Vec3 from = o->position();
    tap(*o);  // the first step comes with the touch, the second with the next frame
    const Vec3 p = o->position();
    const float dx = slotX(0) - from.x, dy = -from.y, d = std::sqrt(dx * dx + dy * dy);
    // The tap covers two steps of 20 / 60, together 0.67 units. The slot has to be further away
    // than that, or the item would have arrived and the distance measured below would be cut
    // short.
    ASSERT_GT(d, 1.0f);
    EXPECT_NEAR(std::hypot(p.x - from.x, p.y - from.y), 2 * 20.0f / 60, 1e-4);
    // The cross product of the distance moved and the way to the slot is zero only if both lie on
    // one line.
    EXPECT_NEAR((p.x - from.x) * dy - (p.y - from.y) * dx, 0, 1e-3) << "straight at the slot";
    EXPECT_TRUE(game().pull__moved);
}

TEST_F(DragPuzzleScene, PickingEveryItemWins) {
    // A failed ASSERT in a helper only ends the helper, so the test has to ask for failures itself
    // or it would go on with a half-played game.
    ASSERT_NO_FATAL_FAILURE(winLevelOne());
    te.frames(3);

    ASSERT_EQ(events("win").size(), 1u);
    EXPECT_EQ(events("win")[0]["game"], "dragpuzzle");
    EXPECT_TRUE(events("lose").empty());
    EXPECT_EQ(interstitialRequests(), 1);
    EXPECT_EQ(GameModel::drag_puzzle_level(), 2);
    EXPECT_EQ(storedLevel(), 2);
    const auto saves = events("save");
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0]["level"], 2);
    // The new level is stored in the very frame of the win, so it does not depend on which button
    // the player presses, or whether one is pressed.
    EXPECT_EQ(saves[0]["frame"], events("win")[0]["frame"]);

    expectButtonAt("btnHome", -0.2f * W);
    expectButtonAt("btnNext", 0.2f * W);
    EXPECT_EQ(e.find("btnTryAgain"), nullptr);
    EXPECT_TRUE(liveItems().empty());
}

TEST_F(DragPuzzleScene, ButtonsAfterAWinLeadHomeOrToTheNextLevel) {
    // btnNext has to be the last case, since the checks after the loop look at the level it
    // opened. Each case wins level 1 anew, as winLevelOne opens that level itself.
    const struct {
        const char* button;
        std::vector<std::string> scenes;
    } cases[] = {{"btnHome", {GameScenes::SELECT_SCENE}},
                 {"btnNext", {GameScenes::DRAG_PUZZLE_SELECT, GameScenes::DRAG_PUZZLE}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_NO_FATAL_FAILURE(winLevelOne());
        // Drops the scene starts of the game just won, so that scenesStarted() lists only what the
        // button led to.
        forgetTrace();
        tapNamed(c.button);
        te.frames(3);
        EXPECT_EQ(scenesStarted(), c.scenes);
    }
    // The next level is level 2: rows of 3, 4 and 2 in every pyramid.
    ASSERT_EQ(e.sceneName(), GameScenes::DRAG_PUZZLE);
    EXPECT_EQ(GameModel::drag_puzzle_level(), 2);
    for (const auto& p : game().all_pyramid_scripts) {
        ASSERT_EQ(p->allItems().size(), 3u);
        EXPECT_EQ(p->allItems()[0].size(), 3u);
        EXPECT_EQ(p->allItems()[1].size(), 4u);
        EXPECT_EQ(p->allItems()[2].size(), 2u);
    }
    EXPECT_EQ(liveItems().size(), 36u);
}

TEST_F(DragPuzzleScene, SevenLandingsWithoutThreeEqualNeighboursLose) {
    // The level goes through the file and the loader here, so the checks below can show that a
    // loss leaves the stored level at 2 and writes no save.
    writeProgress(progressFileText(ProgressFiles::DRAG_KEY, 2));
    openThroughLoader();
    ASSERT_EQ(GameModel::drag_puzzle_level(), 2);
    forgetTrace();

    ASSERT_NO_FATAL_FAILURE(loseLevelTwo());
    te.frames(3);
    EXPECT_EQ(lineTypes().size(), 7u);
    EXPECT_EQ(findRunOfThree(lineTypes()), -1);
    ASSERT_EQ(events("lose").size(), 1u);
    EXPECT_EQ(events("lose")[0]["game"], "dragpuzzle");
    EXPECT_TRUE(events("win").empty());
    EXPECT_TRUE(events("save").empty());
    EXPECT_EQ(interstitialRequests(), 0);
    EXPECT_EQ(storedLevel(), 2);
    EXPECT_EQ(GameModel::drag_puzzle_level(), 2);
    expectButtonAt("btnHome", -0.2f * W);
    expectButtonAt("btnTryAgain", 0.2f * W);
    EXPECT_EQ(e.find("btnNext"), nullptr);

    // The game is over: a further pick takes nothing.
    SceneObject* o = clickable().front();
    const Vec3 before = o->position();
    const int count = pyramidOf(o).activeItemCount();
    tap(*o);
    te.frames(20);
    EXPECT_FALSE(script(o).isPicked());
    EXPECT_EQ(o->position(), before);
    EXPECT_EQ(pyramidOf(o).activeItemCount(), count);
    EXPECT_EQ(lineTypes().size(), 7u);

    tapNamed("btnHome");
    te.frames(2);
    EXPECT_EQ(e.sceneName(), GameScenes::SELECT_SCENE);
}

TEST_F(DragPuzzleScene, TryAgainReplaysTheLevelFreshlyShuffled) {
    writeProgress(progressFileText(ProgressFiles::DRAG_KEY, 2));
    openThroughLoader();
    // Taken before the first pick, while every item still exists.
    const auto first = layout();
    ASSERT_NO_FATAL_FAILURE(loseLevelTwo());
    forgetTrace();

    tapNamed("btnTryAgain");
    te.frames(3);
    EXPECT_EQ(scenesStarted(), (std::vector<std::string>{GameScenes::DRAG_PUZZLE_SELECT, GameScenes::DRAG_PUZZLE}));
    EXPECT_EQ(GameModel::drag_puzzle_level(), 2);
    EXPECT_FALSE(game().is_game_over);
    EXPECT_TRUE(lineTypes().empty());
    EXPECT_EQ(game().active_win_position_index, 0);
    EXPECT_EQ(game().entire_item_count, 36);
    EXPECT_EQ(clickable().size(), 12u);
    const auto second = layout();
    ASSERT_EQ(second.size(), 4u);
    for (const auto& [name, rows] : second) {
        ASSERT_EQ(rows.size(), 3u) << name;
        EXPECT_EQ(rows[0].size() + rows[1].size() + rows[2].size(), 9u) << name;
    }
    // Both layouts have the same pyramids, the same row sizes and the same collection of types, so
    // a difference can only come from the order of the items.
    EXPECT_NE(second, first);
}

TEST_F(DragPuzzleScene, SeventhLandingThatMakesThreeGoesOn) {
    // Top rows 0 1 2, 0 1 2, 0 1 2 and 0 0 1: room for six without three equal neighbours.
    openBoard(2, {std::vector<int>{0, 1, 2, 0, 1, 2, 0, 1, 2}, {0, 1, 2, 0, 1, 2, 0, 1, 2}, {0, 1, 2, 0, 1, 2, 0, 1, 2},
                  {0, 0, 1, 1, 1, 2, 2, 2, 0}});
    // The top rows hold five 0s, four 1s and three 2s, so x is 0.
    const int x = commonestClickableType();
    ASSERT_GE(clickableOfType(x), 3);
    // Four items of types 1 and 2 go on the line without a clear, keeping the 0s for the end. Two
    // 0s then make six, one short of a full line.
    for (int i = 0; i < 4; ++i) {
        const int last = lineTypes().empty() ? -1 : lineTypes().back();
        SceneObject* o = clickableWhere([&](int t) { return t != x && t != last; });
        if (!o) o = clickableWhere([&](int t) { return t != x && !wouldClear(t); });
        ASSERT_TRUE(pick(o)) << "pick " << i;
    }
    ASSERT_TRUE(pickType(x));
    ASSERT_TRUE(pickType(x));
    ASSERT_EQ(lineTypes().size(), 6u);
    ASSERT_EQ(findRunOfThree(lineTypes()), -1);

    // This item takes the last slot and completes 0 0 0. The clear has to be dealt with before the
    // full line counts as a loss: 7 - 3 leaves 4 items, and slot 4 is the next one free.
    ASSERT_TRUE(pickType(x));
    te.frames(3);
    EXPECT_FALSE(game().is_game_over);
    EXPECT_TRUE(events("lose").empty());
    EXPECT_EQ(lineTypes().size(), 4u);
    EXPECT_EQ(game().active_win_position_index, 4);
    EXPECT_EQ(e.find("btnTryAgain"), nullptr);

    SceneObject* o = clickable().front();
    ASSERT_TRUE(pick(o));
    expectAtSlot(o, 4);
}

TEST_F(DragPuzzleScene, ClearingTheEndOfTheLineFreesItsSlots) {
    openLevel(2);
    // The level is shuffled, so the types are chosen from what lies on top: b needs three items
    // for the clear, and a needs two to stay in front of it.
    const int b = commonestClickableType();
    const int a = commonestClickableType(b);
    ASSERT_GE(clickableOfType(b), 3);
    ASSERT_GE(clickableOfType(a), 2);
    for (int type : {a, a, b, b}) ASSERT_TRUE(pickType(type));
    // Remembers the two objects of type a, to show after the clear that the same items still stand
    // in slots 0 and 1.
    const std::vector<SceneObject*> kept(game().win_line_item_list.begin(), game().win_line_item_list.begin() + 2);
    // The line is now a a b b b. The run starts at index 2, so slots 2 to 4 become free and the
    // index goes from 5 back to 2.
    ASSERT_TRUE(pickType(b));

    EXPECT_EQ(lineTypes(), (std::vector<int>{a, a}));
    EXPECT_EQ(game().active_win_position_index, 2);
    ASSERT_EQ(events("clear").size(), 1u);
    EXPECT_EQ(events("clear")[0]["type"], b);
    expectAtSlot(kept[0], 0);
    expectAtSlot(kept[1], 1);

    // Another a would complete a a a and clear the line, so a different type is needed to see
    // which slot is used next.
    SceneObject* next = clickableWhere([&](int t) { return t != a; });
    ASSERT_NE(next, nullptr);
    ASSERT_TRUE(pick(next));
    expectAtSlot(next, 2);
    EXPECT_EQ(lineTypes().size(), 3u);
}

TEST_F(DragPuzzleScene, OnlyOneItemFliesAtATime) {
    openLevel(2);
    auto items = clickable();
    SceneObject* flying = items.front();
    // Taken from another pyramid, so that the pick of the flying item does not change the count
    // compared below.
    SceneObject* other = *std::find_if(items.begin(), items.end(), [&](SceneObject* o) {
        return script(o).item_data().getPyramidName() != script(flying).item_data().getPyramidName();
    });
    const Vec3 place = other->position();
    const int count = pyramidOf(other).activeItemCount();

    tap(*flying);
    ASSERT_TRUE(game().pull__moved);
    tap(*other);
    EXPECT_FALSE(script(other).isPicked());
    EXPECT_EQ(other->position(), place);
    EXPECT_EQ(pyramidOf(other).activeItemCount(), count);
    // The flying item has claimed its slot already at the tap, so the index is 1 before anything
    // has landed. The ignored tap must not raise it to 2.
    EXPECT_EQ(game().active_win_position_index, 1);
    land();
    EXPECT_EQ(lineTypes().size(), 1u);
    EXPECT_EQ(other->position(), place);

    // The ignored item was left as it was: it can be taken once the line is free.
    ASSERT_TRUE(pick(other));
    expectAtSlot(other, 1);
    EXPECT_EQ(pyramidOf(other).activeItemCount(), count - 1);
}

TEST_F(DragPuzzleScene, APickedItemNeverClicksAgain) {
    openLevel(2);
    SceneObject* o = clickable().front();
    ASSERT_TRUE(pick(o));
    // Read after the pick, which lowered it by one. The taps that follow hit the item where it now
    // is, on the line.
    const int count = pyramidOf(o).activeItemCount();
    for (int i = 0; i < 3; ++i) {
        tap(*o);
        te.frames(20);
    }
    EXPECT_FALSE(game().pull__moved);
    EXPECT_EQ(game().active_win_position_index, 1);
    EXPECT_EQ(lineTypes().size(), 1u);
    EXPECT_EQ(pyramidOf(o).activeItemCount(), count);
    expectAtSlot(o, 0);
}

TEST_F(DragPuzzleScene, ItemsAnswerInTheSquareAroundTheirRoundTokenAndNoFurther) {
    openLevel(1);
    // Item 0 of a ring sits right of the centre, so points right of it touch nothing else.
    const struct {
        // The picture ends at 0.5, so a touch at 0.56 shows that the hit area is wider than the
        // picture, and 1.5 shows that it ends somewhere. The corner point at (0.45, 0.45) is 0.64
        // from the centre and tests the square shape.
        Vec2 offset;  // in the item's own units (its picture is 1 × 1)
        bool picks;
    } cases[] = {{{0.45f, 0.45f}, true}, {{0.56f, 0.02f}, true}, {{1.5f, 0.02f}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset.x << "," << c.offset.y);
        SceneObject* o = nullptr;
        // There is no break, so this ends with the last pyramid whose first item is still free,
        // and a case after a pick moves on to another pyramid. All items here are of type 0, but
        // only two cases pick, so no three clear and the pointers stay good.
        for (const auto& p : game().all_pyramid_scripts)
            if (!script(p->allItems()[0][0]).isPicked()) o = p->allItems()[0][0];
        ASSERT_NE(o, nullptr);
        // The offsets are in the item's own units, so they are scaled to world units before the
        // tap.
        const float s = o->worldScale().x;
        te.tapWorld({o->position().x + c.offset.x * s, o->position().y + c.offset.y * s});
        EXPECT_EQ(script(o).isPicked(), c.picks);
        land();
    }
}

TEST_F(DragPuzzleScene, TheTouchThatEmptiesARowDoesNotTakeTheItemUnderIt) {
    openLevel(2);
    // A top-row item whose centre lies inside an item of the row below.
    SceneObject *top = nullptr, *under = nullptr;
    // Item 0 of each ring lies at angle 0, at 0.45 from the centre in the row of 3 and 0.6 in the
    // row of 4. Their centres are just 0.15 apart, so such a pair exists. The check for `top`
    // keeps the first pair found.
    for (const auto& p : game().all_pyramid_scripts)
        for (SceneObject* t : p->allItems()[0])
            for (SceneObject* u : p->allItems()[1])
                if (!top && u->get<kel::CircleCollider>()->containsPoint({t->position().x, t->position().y})) {
                    top = t;
                    under = u;
                }
    ASSERT_NE(top, nullptr);
    const PyramidScript& pyramid = pyramidOf(top);
    // Takes the other two first, so that `top` is the item that empties the row.
    for (SceneObject* t : pyramid.allItems()[0]) {
        if (t != top) {
            ASSERT_TRUE(pick(t));
        }
    }

    ASSERT_TRUE(pick(top));
    EXPECT_EQ(pyramid.activeRowIndex(), 1);
    EXPECT_EQ(pyramid.activeItemCount(), 4);
    EXPECT_FALSE(script(under).isPicked());
    // Only the three items of the top row have landed. Had the last touch also taken `under`,
    // which lies beneath the same point, another item would be missing or in the air.
    EXPECT_EQ(game().entire_item_count, 36 - 3);

    ASSERT_TRUE(pick(under)) << "the next touch takes it";
    EXPECT_EQ(pyramid.activeItemCount(), 3);
}

TEST_F(DragPuzzleScene, DeeperRowsCannotBeTaken) {
    openLevel(2);
    // Points on row 1 and 2 items that lie in no top-row item's hit area.
    const auto targets = te.engine->touchTargets();
    std::vector<SceneObject*> lower;
    std::vector<Vec2> points;
    for (const auto& p : game().all_pyramid_scripts)
        for (std::size_t r = 1; r < p->allItems().size(); ++r)
            for (SceneObject* o : p->allItems()[r]) {
                const auto* circle = o->get<kel::CircleCollider>();
                // Tries the centre and then four points at 0.7 of the radius, all well inside the
                // circle. One point that no touch target covers is enough for an item; an item
                // without one is left out.
                const float d = circle->worldRadius() * 0.7f;
                for (Vec2 offset : {Vec2{0, 0}, Vec2{d, 0}, Vec2{-d, 0}, Vec2{0, d}, Vec2{0, -d}}) {
                    const Vec2 at{o->position().x + offset.x, o->position().y + offset.y};
                    bool covered = false;
                    // The targets were read once, before any tap. They stay right as long as no
                    // item is taken, which is what this test goes on to check.
                    for (const auto& t : targets) covered = covered || kel::holds(t.hitArea, at);
                    if (covered) continue;
                    lower.push_back(o);
                    points.push_back(at);
                    break;
                }
            }
    // Without this the test would pass with nothing tapped if the upper row covered every point.
    ASSERT_GE(lower.size(), 4u);
    for (Vec2 at : points) {
        te.tapWorld(at);
        te.frames(20);
    }
    for (SceneObject* o : lower) EXPECT_FALSE(script(o).isPicked());
    EXPECT_TRUE(lineTypes().empty());
    EXPECT_EQ(game().entire_item_count, 36);
}

TEST_F(DragPuzzleScene, NoLevelBelowOneHasAnythingToPlay) {
    for (int level : {0, -1}) {
        SCOPED_TRACE(level);
        openLevel(level);
        ASSERT_EQ(game().all_pyramid_scripts.size(), 4u);
        for (const auto& p : game().all_pyramid_scripts) EXPECT_TRUE(p->allItems().empty());
        EXPECT_TRUE(liveItems().empty());
        // Taps 0.45 to the right of each quarter point, where item 0 of a first row of 3 would sit
        // (3 * 0.15).
        for (float x : {-0.25f * W, 0.25f * W})
            for (float y : {-0.25f * H, 0.25f * H}) te.tapWorld({x + 0.45f, y});
        te.frames(30);
        // A board that is empty from the start must not be mistaken for one that has been played
        // to the end.
        EXPECT_FALSE(game().is_game_win);
        EXPECT_FALSE(game().is_game_over);
        EXPECT_EQ(GameModel::drag_puzzle_level(), level);
    }
    EXPECT_TRUE(events("win").empty());
    EXPECT_TRUE(events("lose").empty());
    EXPECT_TRUE(events("save").empty());
    EXPECT_EQ(e.find("btnHome"), nullptr);
}

TEST_F(DragPuzzleScene, AHighStoredLevelPlaysTheHighestBuiltOneAndAWinRaisesIt) {
    const struct {
        // A win adds one to the stored level, not to the level that was built, so 100 becomes 101
        // although the board is that of kMaxBuiltLevel. The largest int stays as it is, because
        // adding one would overflow.
        int stored, saved;
    } cases[] = {{kMaxBuiltLevel + 1, kMaxBuiltLevel + 2}, {100, 101}, {std::numeric_limits<int>::max(),
                                                                        std::numeric_limits<int>::max()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        writeProgress(progressFileText(ProgressFiles::DRAG_KEY, c.stored));
        openThroughLoader();
        ASSERT_EQ(e.sceneName(), GameScenes::DRAG_PUZZLE);
        EXPECT_EQ(GameModel::drag_puzzle_level(), c.stored);
        EXPECT_EQ(game().entire_item_count, 4 * itemsPerPyramid(kMaxBuiltLevel));
        // Called directly rather than played through, since only the saving is of interest here.
        game().showGameWin();
        EXPECT_EQ(storedLevel(), c.saved);
    }
}

TEST_F(DragPuzzleScene, LoaderStartsTheStoredLevelAndNeverBelowOne) {
    const struct {
        const char* name;
        std::optional<std::string> file;
        int level;
    } cases[] = {
        {"level 3", progressFileText(ProgressFiles::DRAG_KEY, 3), 3},
        {"level 0", progressFileText(ProgressFiles::DRAG_KEY, 0), 1},
        {"negative level", progressFileText(ProgressFiles::DRAG_KEY, -4), 1},
        {"not JSON", std::string("level two, please"), 1},
        {"no file", std::nullopt, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes what the case before left behind, or "no file" would start with a file. That
        // case must stay last, because the check after the loop looks for the file it makes the
        // loader create.
        std::filesystem::remove(progressPath());
        if (c.file) writeProgress(*c.file);
        openThroughLoader();
        ASSERT_EQ(e.sceneName(), GameScenes::DRAG_PUZZLE);
        EXPECT_EQ(GameModel::drag_puzzle_level(), c.level);
        // Four pyramids of 3 * L * (L + 1) / 2 items, so 72 for level 3 and 12 for level 1.
        EXPECT_EQ(game().entire_item_count, 4 * 3 * c.level * (c.level + 1) / 2);
        EXPECT_EQ(game().all_pyramid_scripts.front()->allItems().size(), planLevel(c.level, 16).rowSizes.size());
    }
    EXPECT_EQ(storedLevel(), 1) << "a missing file is created with level 1";
}

// What a player sees of the board: every item's place, look and state, and the controller's counts.
nlohmann::json boardAsSeen(const kel::Engine& e) {
    // An array keeps the order of the live objects, and comparing two of them is sensitive to it:
    // a resumed scene has to create its objects in the same order as the original. An alpha of -1
    // marks an object without a picture.
    nlohmann::json seen = nlohmann::json::array();
    for (SceneObject* o : e.liveObjects()) {
        nlohmann::json fields;
        // Items and the controller describe their own fields. Buttons get in with empty fields, so
        // that those shown after a game are compared too, and every other object is skipped.
        if (auto* item = o->get<PyramidItemScript>()) item->describe(fields);
        else if (auto* game = o->get<DragPuzzleScript>()) game->describe(fields);
        else if (!o->get<NavigationButtonClickEvent>()) continue;
        const auto* sprite = o->get<kel::SpriteRenderer>();
        seen.push_back({{"name", o->name()},
                        {"pos", {o->position().x, o->position().y, o->position().z}},
                        {"alpha", sprite ? sprite->color.a : -1},
                        {"order", sprite ? sprite->order : 0},
                        {"fields", fields}});
    }
    return seen;
}

TEST_F(DragPuzzleScene, AResumedBoardShowsEveryItemAsItWas) {
    const struct {
        const char* name;
        int level, picks;
    } cases[] = {{"a level 3 game under way", 3, 8}, {"a level 2 game lost", 2, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openLevel(c.level);
        for (int i = 0; i < c.picks && !game().is_game_over; ++i) ASSERT_TRUE(pickWithoutClear()) << "pick " << i;
        te.frame();
        // Both pictures are taken before the scene changes: what the screen shows, and the board
        // as JSON. The second one alone has to be enough to bring the first one back.
        const nlohmann::json before = boardAsSeen(e);
        const nlohmann::json stored = pyramidBoardToJson(game().board());
        ASSERT_FALSE(stored["line"].empty());

        openLevel(1);  // another game in between
        const auto board = pyramidBoardFromJson(stored);
        ASSERT_TRUE(board);
        resumeDragPuzzle(e, *board);
        te.frames(2);
        EXPECT_EQ(GameModel::drag_puzzle_level(), c.level);
        EXPECT_EQ(boardAsSeen(e), before);
        // Compared as boards as well, since the picture does not have to show everything the board
        // holds.
        EXPECT_EQ(game().board(), *board);
    }
}

TEST_F(DragPuzzleScene, AResumedBoardPlaysOnAsTheOriginal) {
    openLevel(3);
    // Empty the top row of the first pyramid, resume, and go on to the end of the line.
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(pick(clickable().front()));
    const PyramidBoard board = game().board();
    resumeDragPuzzle(e, board);
    te.frames(2);
    ASSERT_EQ(game().board(), board);
    // A plain board without a scene. It gets the same picks as the game through the free function
    // pick, and the two must agree after each landing.
    PyramidBoard expected = board;
    while (!game().is_game_over && !game().is_game_win) {
        SceneObject* o = clickable().front();
        const PyramidItemData data = script(o).item_data();  // the item may be cleared
        int p = 0;
        while (kPyramidNames[static_cast<std::size_t>(p)] != data.getPyramidName()) ++p;
        // The scripts are in the same order as kPyramidNames, so the position of the name serves
        // as the index. Cleared items keep their place in allItems, so k remains the item's
        // original seat in its row.
        const auto& row = game().all_pyramid_scripts[static_cast<std::size_t>(p)]->allItems()[static_cast<std::size_t>(data.getRow())];
        const int k = static_cast<int>(std::find(row.begin(), row.end(), o) - row.begin());
        ASSERT_TRUE(pick(o));
        // The leading :: is needed, because the fixture's own pick would hide the free function.
        ASSERT_TRUE(::pick(expected, {p, data.getRow(), k}));
        EXPECT_EQ(game().board(), expected);
        EXPECT_EQ(game().entire_item_count, itemsNotLanded(expected));
        EXPECT_EQ(game().active_win_position_index, static_cast<int>(expected.line.size()));
        EXPECT_EQ(lineTypes().size(), expected.line.size());
    }
    // The loop ends on a win or a loss, depending on how the shuffle fell, so the test asks the
    // plain board which of the two it must be.
    EXPECT_EQ(game().is_game_over, isLost(expected));
}

}  // namespace
