/*
 * Plays the sliding puzzle through its real scenes and checks the deal, the slide, the win, the
 * sound, the buttons and the size choice. A test opens a board of some size, lays its tiles out as
 * needed, presses tiles and runs frames until the slide has arrived, then reads the board, the
 * scene's objects, the played sounds and the trace. The board's size and the mute flag live in
 * GameModel and outlast a scene, so the size has to be set before the board's scene is loaded.
 * Trace and played sounds add up over scene loads as well, so loops empty them before they count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/monetization_manager.h"
#include "core/game_model.h"
#include "core/game_scenes.h"
#include "core/layout.h"
#include "core/tile_order.h"
#include "puzzle15/pull_script.h"
#include "puzzle15/puzzle15_designs.h"
#include "puzzle15/puzzle15_script.h"
#include "tests/support/game_scene_fixture.h"
#include "tests/support/scene_harness.h"
#include "tests/support/sliding_boards.h"
#include "tests/support/test_engine.h"

namespace {

using kel::SceneObject;
using kel::Vec3;
using kel::test::Cell;

// 20 units a second, in frames of 1/60 s.
constexpr float kStep = 20.0f / 60.0f;

// The sliding puzzle's scenes on a 1080 × 1920 screen (5.62 × 10 units).
class Puzzle15SceneTest : public kel::test::GameSceneFixture {
protected:
    // The default start time for ads is far longer than the frames these tests run, so ads stay
    // unready unless a derived fixture passes a shorter time.
    explicit Puzzle15SceneTest(float adsInitSeconds = 1000) : GameSceneFixture("puzzle15", adsInitSeconds) {}

    void SetUp() override {
        GameSceneFixture::SetUp();
        e.registerScene(GameScenes::PUZZLE_15_SCENE, buildPuzzle15Scene);
        e.registerScene(GameScenes::PUZZLE_15_SELECT_SCENE, buildPuzzle15SelectScene);
        e.registerScene(GameScenes::PUZZLE_15_PREPARE, buildPuzzle15Prepare);
    }

    // Sets the size first because the scene reads it while it is built. References to tiles of an
    // earlier board must not be used after this call; fetch them again with at().
    void open(int n) {
        GameModel::tiles_number(n);
        e.loadScene(GameScenes::PUZZLE_15_SCENE);
        te.frame();
    }

    // Looked up anew at each call, since every load of the scene brings a new controller. The
    // result is dereferenced unchecked, so the board's scene must be the current one.
    Puzzle15Script& game() { return *e.find("Puzzle15Controller")->get<Puzzle15Script>(); }
    SlidingBoard& board() { return game().board; }
    SceneObject& at(Cell c) { return *board().cell(c.column, c.row); }
    int num(Cell c) { return at(c).get<SlidingTile>()->getNum(); }
    Vec3 pos(Cell c) { return at(c).position(); }

    void exchange(Cell a, Cell b) { kel::test::exchangeCells(board(), a, b); }

    // Lays the board out in reading order (0 is the empty cell).
    void arrange(const std::vector<int>& nums) {
        const int n = board().columns;
        // Reading order to cell: on a board of 4, k = 6 gives column 6 % 4 = 2 and row 6 / 4 = 1.
        auto cellOf = [n](int k) { return Cell{k % n, k / n}; };
        kel::test::arrangeBoard(board(), nums);
        // Reads the numbers back from the tiles, so nums needs n × n entries. A failed ASSERT
        // leaves only this helper; the calling test runs on, already marked as failed.
        for (int k = 0; k < n * n; ++k) ASSERT_EQ(num(cellOf(k)), nums[static_cast<std::size_t>(k)]);
    }

    std::vector<int> solved() { return kel::test::solvedOrder(board().columns); }

    // Solved but for the last tile, which stands right of the empty cell.
    void arrangeOneSlideFromWin() { arrange(kel::test::oneSlideFromWin(board().columns)); }

    std::string soundSprite() { return game().btnSound->get<kel::SpriteRenderer>()->sprite->name(); }

    // Runs frames until the running slide has arrived (at most `limit`).
    int framesUntilArrival(int limit = 60) { return kel::test::framesUntilArrival(te, board(), limit); }
};

// ---- A new screen shape ----

// A rotation, or a resized window, builds the running board again in the new shape:
// the same tiles in the same cells, the same moves, laid out in the new width; a slide
// that is running finishes first, and a won board keeps its screen.
TEST_F(Puzzle15SceneTest, ANewScreenShapeBuildsTheBoardAgainAsItStands) {
    layOutEachSceneInItsScreen(e);
    open(4);
    std::vector<int> dealt;
    // Row by row, so cell (c, r) has the index r * 4 + c: the tapped cell (2, 3) is entry 14 and
    // the empty corner (3, 3) entry 15.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) dealt.push_back(num({c, r}));
    tap(at({2, 3}));  // beside the empty cell, which is dealt last
    e.setScreen(1200, 1920);
    te.frame();
    EXPECT_FLOAT_EQ(GameModel::scene_unit_w(), 5.62f) << "the slide runs on in the old shape";
    framesUntilArrival();
    // The new shape is taken up only after the slide has arrived, hence one more frame. At 10
    // units high, 1200 × 1920 is 10 * 1200 / 1920 = 6.25 units wide.
    te.frame();
    ASSERT_FLOAT_EQ(GameModel::scene_unit_w(), 6.25f);
    // Counts the starts of the board's scene in the trace: open() makes the first, the change of
    // shape the second.
    const auto builds = [&] {
        const auto started = scenesStarted();
        return std::count(started.begin(), started.end(), GameScenes::PUZZLE_15_SCENE);
    };
    EXPECT_EQ(builds(), 2);
    // The move count is carried into the new build; a fresh deal would start again from zero.
    EXPECT_EQ(game().count.moves, 1);
    std::vector<int> nums;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) nums.push_back(num({c, r}));
    // The slide took the tile from entry 14 to entry 15 and the empty cell the other way.
    std::swap(dealt[14], dealt[15]);
    EXPECT_EQ(nums, dealt) << "the dealt board with the one slide made";
    EXPECT_GT(pos({1, 0}).x - pos({0, 0}).x, 1.3f) << "tiles as wide as the new width asks (1.2 on 9:16)";

    // Won: the win screen stays as it is, in its screen.
    arrangeOneSlideFromWin();
    tap(at({3, 3}));
    framesUntilArrival();
    te.frame();
    ASSERT_TRUE(game().game_win);
    e.setScreen(1080, 1920);
    // After the slide above, one frame was enough to build the board again, so three would show a
    // second rebuild if the win did not prevent it.
    te.frames(3);
    EXPECT_FLOAT_EQ(GameModel::scene_unit_w(), 6.25f);
    EXPECT_EQ(builds(), 2);
}

// ---- The board as dealt ----

TEST_F(Puzzle15SceneTest, DealsEveryTileOnceOnACentredGridWithTheEmptyCellLast) {
    const struct {
        int n;
        // For n = 3, floor(33.3) = 33 % of 562 is 185.46 pixels, 1.85 units; for n = 6,
        // floor(16.7) = 16 % is 89.92 pixels, 0.89 units. Both the percentage and the pixels are
        // rounded down.
        float tile;  // floor(100 / n) % of the 562-pixel scene width, in units
    } sizes[] = {{3, 1.85f}, {4, 1.40f}, {5, 1.12f}, {6, 0.89f}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(testing::Message() << "board " << size.n);
        const int n = size.n;
        open(n);
        const std::vector<int> order = kel::test::expectDealtBoard(board(), n, size.tile, "Pull");
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c) {
                SCOPED_TRACE(testing::Message() << "cell " << c << "," << r);
                const SceneObject& tile = at({c, r});
                ASSERT_EQ(tile.children().size(), 1u);
                // The tile object holds the script and the cell's place, its only child the
                // picture. The loop takes in the empty cell, which has such a child as well.
                const SceneObject& plate = *tile.children()[0];
                const auto* renderer = plate.get<kel::SpriteRenderer>();
                EXPECT_EQ(renderer->sprite->name(), "puzzle15/plate_" + std::to_string(num({c, r})));
                EXPECT_EQ(renderer->order, 5);
                EXPECT_EQ(plate.position(), tile.position());
                EXPECT_EQ(plate.worldScale(), tile.worldScale());
            }
        // Sorted, the order has to be exactly 1 to n * n - 1 (1 to 8 on a board of 3), so a
        // missing or a doubled number shows.
        std::vector<int> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        std::vector<int> expected(static_cast<std::size_t>(n * n - 1));
        for (std::size_t i = 0; i < expected.size(); ++i) expected[i] = static_cast<int>(i) + 1;
        EXPECT_EQ(sorted, expected);
        // Each slide swaps the empty cell with one tile, and bringing the empty cell back to its
        // corner takes an even number of slides. From a deal with the empty cell in that corner,
        // only an even order can therefore reach the solved one.
        EXPECT_FALSE(isOddPermutation(order)) << "an odd deal cannot be solved";

        // Only the board's n × n tiles are live, nothing else carries a tile script.
        int tiles = 0;
        for (SceneObject* o : e.liveObjects()) tiles += o->get<PullScript>() ? 1 : 0;
        EXPECT_EQ(tiles, n * n);
        EXPECT_FALSE(game().game_win);
    }
}

// ---- The slide ----

TEST_F(Puzzle15SceneTest, ATileSlidesTowardsTheEmptyNeighbourOnWhicheverSide) {
    const struct {
        const char* direction;
        Cell empty;  // around the middle tile (1, 1) of a 3 × 3 board
        // Rows count downwards while y grows upwards, so the neighbour in row 0 lies at dy = +1.
        float dx, dy;
    } cases[] = {{"top", {1, 0}, 0, 1}, {"bottom", {1, 2}, 0, -1}, {"left", {0, 1}, -1, 0}, {"right", {2, 1}, 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.direction);
        open(3);
        // The deal leaves the empty cell at (2, 2); this moves it beside the middle tile, on the
        // side under test.
        exchange({2, 2}, c.empty);
        // Pointers to the objects rather than to cells: on arrival the two change cells, and the
        // checks below follow each object to its new place.
        SceneObject* tile = &at({1, 1});
        SceneObject* empty = &at(c.empty);
        ASSERT_EQ(empty->tag(), "Empty");
        const Vec3 from = tile->position(), to = empty->position();

        press(*tile);
        EXPECT_TRUE(board().allow_to_move);
        EXPECT_EQ(board().move_direction, c.direction);
        te.frame();
        // The press only sets direction and flag; the first frame then moves the tile by 20 / 60 =
        // 0.333 units along one axis.
        EXPECT_NEAR(tile->position().x, from.x + c.dx * kStep, 1e-4);
        EXPECT_NEAR(tile->position().y, from.y + c.dy * kStep, 1e-4);

        framesUntilArrival();
        EXPECT_FALSE(board().allow_to_move);
        EXPECT_EQ(board().move_direction, "none");
        EXPECT_EQ(tile->position(), to);
        EXPECT_EQ(empty->position(), from);
        EXPECT_EQ(&at(c.empty), tile);
        EXPECT_EQ(&at({1, 1}), empty);
        EXPECT_EQ(tile->get<SlidingTile>()->getColumn(), c.empty.column);
        EXPECT_EQ(tile->get<SlidingTile>()->getRow(), c.empty.row);
        EXPECT_EQ(empty->get<SlidingTile>()->getColumn(), 1);
        EXPECT_EQ(empty->get<SlidingTile>()->getRow(), 1);

        // The tile can go back the way it came: the cells it reports are its new ones.
        press(*tile);
        framesUntilArrival();
        EXPECT_EQ(tile->position(), from);
        EXPECT_EQ(&at({1, 1}), tile);
    }
}

TEST_F(Puzzle15SceneTest, TilesWithoutAnEmptyNeighbourStayPut) {
    open(3);  // the empty cell is at (2, 2)
    std::vector<Vec3> before;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) before.push_back(pos({c, r}));

    // The corners (0, 2) and (2, 0) share a row or a column with the empty cell but stand two
    // cells away, which is not enough to slide.
    for (Cell c : {Cell{0, 0}, Cell{1, 1} /* diagonal */, Cell{0, 2}, Cell{2, 0}, Cell{2, 2} /* the empty cell */}) {
        SCOPED_TRACE(testing::Message() << "cell " << c.column << "," << c.row);
        tap(at(c));
        // Ten frames are more than the six a slide takes on this board, so a wrongly started one
        // would have moved its tile by now.
        te.frames(10);
        EXPECT_FALSE(board().allow_to_move);
    }
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(pos({c, r}), before[static_cast<std::size_t>(r * 3 + c)]);
    EXPECT_EQ(playedCount("slide"), 0);
}

// Wherever the empty cell stands, a touched tile slides only when it shares a side
// with it: no diagonal neighbour, in any of the four directions, ever moves.
TEST_F(Puzzle15SceneTest, OnlyATileBesideTheEmptyCellSlidesWhereverTheEmptyCellIs) {
    open(3);
    for (int empty = 0; empty < 9; ++empty) {
        std::vector<int> order = solved();
        std::swap(order[0], order[1]);  // never in reading order, so never won
        // Turns the 0 from the end to index `empty` and shifts the tiles after it by one: for
        // empty = 4, 2 1 3 4 5 6 7 8 0 becomes 2 1 3 4 0 5 6 7 8.
        std::rotate(order.begin() + empty, order.end() - 1, order.end());  // the empty cell at `empty`
        arrange(order);
        const Cell e0{empty % 3, empty / 3};
        for (int k = 0; k < 9; ++k) {
            const Cell c{k % 3, k / 3};
            if (k == empty) continue;
            SCOPED_TRACE(testing::Message() << "empty " << e0.column << "," << e0.row << ", tile " << c.column << ","
                                            << c.row);
            // Steps in columns plus steps in rows: with the empty cell at (1, 1), tile (1, 0)
            // gives 0 + 1 = 1 and slides, while (0, 0) gives 1 + 1 = 2 and stays.
            const bool beside = std::abs(c.column - e0.column) + std::abs(c.row - e0.row) == 1;
            press(at(c));
            te.frame();
            // One frame covers 0.333 of the 1.85 units, so a slide that was started is still
            // running here.
            EXPECT_EQ(board().allow_to_move, beside);
            if (beside) {
                framesUntilArrival();
                // The tile now stands where the empty cell was. Sending it back restores `order`,
                // which the next tile's turn relies on.
                press(at(e0));  // the tile goes back
                te.frame();
                framesUntilArrival();
            }
            ASSERT_EQ(kel::test::readingOrder(board()), order);
        }
    }
}

TEST_F(Puzzle15SceneTest, MovesTwentyUnitsASecondAndTheEmptyCellJumpsOnlyOnArrival) {
    open(3);  // tiles 1.85 apart: five frames on the way, the sixth arrives
    SceneObject& tile = at({1, 2});
    SceneObject& empty = at({2, 2});
    const Vec3 from = tile.position(), to = empty.position();

    press(tile);
    EXPECT_EQ(tile.position(), from) << "the slide starts moving in the next frame";
    // Five frames cover 5 * 0.333 = 1.67 of the 1.85 units. A sixth full step would end at 2.0,
    // beyond the cell, so the tile is set exactly onto it.
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE(k);
        te.frame();
        EXPECT_NEAR(tile.position().x, from.x + kStep * k, 1e-4);
        EXPECT_EQ(tile.position().y, from.y);
        EXPECT_EQ(empty.position(), to);
        EXPECT_TRUE(board().allow_to_move);
    }
    te.frame();
    EXPECT_FALSE(board().allow_to_move);
    EXPECT_EQ(tile.position(), to) << "snapped onto the cell, not past it";
    EXPECT_EQ(empty.position(), from);
}

TEST_F(Puzzle15SceneTest, ALongFrameSnapsTheTileOntoItsCell) {
    open(4);
    SceneObject& tile = at({3, 2});  // above the empty cell
    SceneObject& empty = at({3, 3});
    const Vec3 from = tile.position(), to = empty.position();
    press(tile);
    ASSERT_EQ(board().move_direction, "bottom");
    // The cells are only 1.40 apart, so a full step would carry the tile far past its target; the
    // slide still has to end exactly there and exchange the two cells.
    e.step({}, 1.0f);  // twenty units in one frame
    EXPECT_FALSE(board().allow_to_move);
    EXPECT_EQ(tile.position(), to);
    EXPECT_EQ(empty.position(), from);
    EXPECT_EQ(&at({3, 3}), &tile);
}

TEST_F(Puzzle15SceneTest, TouchesDuringASlideAreDroppedNotQueued) {
    // A clip of 0.01 s is over within one frame of 0.0167 s. With a longer one, a second slide
    // could stay silent because the first sound was still playing, and the count below would miss
    // it.
    te.audio->clipSeconds = 0.01;  // so that each slide that starts is heard
    open(3);
    SceneObject& moving = at({1, 2});
    SceneObject& sameTarget = at({2, 1});  // also next to the empty cell (2, 2)
    SceneObject& nextToOldCell = at({0, 2});  // next to the cell the moving tile leaves
    const Vec3 a = sameTarget.position(), b = nextToOldCell.position();

    press(moving);
    te.frame();
    press(sameTarget);
    te.frame();
    // Once the moving tile arrives, the empty cell is at (1, 2), beside both tiles pressed here. A
    // touch kept for later would then start a slide, and the 30 frames below leave it time to
    // finish.
    press(nextToOldCell);
    press(moving);
    framesUntilArrival();
    te.frames(30);

    EXPECT_FALSE(board().allow_to_move);
    EXPECT_EQ(&at({2, 2}), &moving);
    EXPECT_EQ(sameTarget.position(), a);
    EXPECT_EQ(nextToOldCell.position(), b);
    EXPECT_EQ(at({1, 2}).tag(), "Empty");
    EXPECT_EQ(playedCount("slide"), 1);
}

// ---- Winning ----

TEST_F(Puzzle15SceneTest, ABoardInOrderBeforeAnyMoveIsNotWon) {
    open(4);
    // Lays the tiles in order without a slide, so no move has been made and the win must not be
    // reported.
    arrange(solved());
    te.frames(10);
    EXPECT_FALSE(game().game_win);
    EXPECT_EQ(liveNamed("winCup"), 0);
    EXPECT_TRUE(events("win").empty());

    // Moving out of order and back is a win.
    SceneObject& fifteen = at({2, 3});
    press(fifteen);
    framesUntilArrival();
    EXPECT_FALSE(game().game_win);
    press(fifteen);
    framesUntilArrival();
    EXPECT_TRUE(game().game_win);
    EXPECT_EQ(events("win").size(), 1u);
}

TEST_F(Puzzle15SceneTest, TheSlideThatCompletesTheOrderShowsTheWinScreenOnce) {
    for (int n : {3, 4, 6}) {
        SCOPED_TRACE(testing::Message() << "board " << n);
        // Empties the trace so that the single win event expected below is this size's own and not
        // one left from the size before.
        trace.str("");
        open(n);
        arrangeOneSlideFromWin();
        SceneObject& last = at({n - 1, n - 1});
        press(last);
        // The empty cell stands at (n - 2, n - 1), left of the last tile.
        ASSERT_EQ(board().move_direction, "left");
        framesUntilArrival();
        EXPECT_TRUE(game().game_win);
        // Further frames with the board still in order: a win found again in each of them would
        // add a second cup or event.
        te.frames(5);

        EXPECT_EQ(liveNamed("winCup"), 1);
        ASSERT_EQ(liveNamed("btnHome"), 1);
        ASSERT_EQ(liveNamed("btnTryAgain"), 1);
        const SceneObject& cup = *e.find("winCup");
        const SceneObject& home = *e.find("btnHome");
        const SceneObject& again = *e.find("btnTryAgain");
        EXPECT_EQ(cup.position().x, 0);
        EXPECT_EQ(cup.position().y, 0);
        EXPECT_NEAR(cup.get<kel::SpriteRenderer>()->bounds()->height(), 5, 1e-5) << "half the scene high";
        EXPECT_NEAR(home.get<kel::SpriteRenderer>()->bounds()->height(), 1, 1e-5) << "a tenth of the scene high";
        EXPECT_NEAR(home.position().x, -3.55f, 1e-4);
        const float row = kel::test::rowBelowBoard(e, home, {"pullSprite", "emptyPull"});
        EXPECT_LT(row, -3) << "these boards reach below y = -3 - 0.55";
        EXPECT_NEAR(home.position().y, row, 1e-5);
        EXPECT_NEAR(again.position().x, 3.55f, 1e-4);
        EXPECT_NEAR(again.position().y, row, 1e-5);

        const auto wins = events("win");
        ASSERT_EQ(wins.size(), 1u);
        EXPECT_EQ(wins[0]["game"], "puzzle15");
        // The win asks for an interstitial once, although ads are not ready in this fixture.
        EXPECT_EQ(interstitialRequests(), 1);
    }
}

TEST_F(Puzzle15SceneTest, AfterTheWinTilesAreDeadButTheButtonsWork) {
    open(3);
    arrangeOneSlideFromWin();
    press(at({2, 2}));
    framesUntilArrival();
    ASSERT_TRUE(game().game_win);

    // The empty cell is back in its corner; its neighbours would slide.
    SceneObject& above = at({2, 1});
    SceneObject& left = at({1, 2});
    const Vec3 a = above.position(), b = left.position();
    tap(above);
    tap(left);
    // Long enough for a whole slide, had either tap started one.
    te.frames(20);
    EXPECT_EQ(above.position(), a);
    EXPECT_EQ(left.position(), b);
    EXPECT_FALSE(board().allow_to_move);
    EXPECT_EQ(liveNamed("winCup"), 1);

    tapNamed("btnSound");
    EXPECT_TRUE(GameModel::is_mute());
    tapNamed("btnHome");
    te.frame();
    EXPECT_EQ(e.sceneName(), GameScenes::SELECT_SCENE);
}

class Puzzle15SceneWithAdsReady : public Puzzle15SceneTest {
protected:
    // Ads become ready after 0.1 s; the 30 frames the test waits are 0.5 s.
    Puzzle15SceneWithAdsReady() : Puzzle15SceneTest(0.1f) {}
};

TEST_F(Puzzle15SceneWithAdsReady, TheWinShowsAnInterstitial) {
    open(3);
    te.frames(30);
    ASSERT_TRUE(te.ads->isInitialized());
    arrangeOneSlideFromWin();
    press(at({2, 2}));
    framesUntilArrival();
    ASSERT_TRUE(game().game_win);
    EXPECT_TRUE(te.ads->interstitialShown());
}

// ---- Sound ----

TEST_F(Puzzle15SceneTest, SlideAndWinAreHeardUnlessMuted) {
    // The muted pass comes second and still begins with the sound on, because opening the board
    // clears the mute flag.
    for (bool mute : {false, true}) {
        SCOPED_TRACE(mute ? "muted" : "sound on");
        te.audio->played.clear();
        open(3);
        EXPECT_EQ(soundSprite(), "btn_sound_on");
        if (mute) {
            tapNamed("btnSound");
            EXPECT_TRUE(GameModel::is_mute());
            EXPECT_EQ(soundSprite(), "btn_sound_off");
        }
        arrangeOneSlideFromWin();
        press(at({2, 2}));
        EXPECT_EQ(playedCount("slide"), mute ? 0 : 1) << "heard as the slide starts";
        framesUntilArrival();
        ASSERT_TRUE(game().game_win);
        EXPECT_EQ(playedCount("win"), mute ? 0 : 1);
        // Counts all sounds together: slide and win are the only two, and when muted not even the
        // tap on the sound button is heard.
        EXPECT_EQ(te.audio->played.size(), mute ? 0u : 2u);
    }
}

TEST_F(Puzzle15SceneTest, TheSoundButtonTogglesMuteAndItsPicture) {
    open(4);
    ASSERT_FALSE(GameModel::is_mute());
    for (bool expected : {true, false, true}) {
        tapNamed("btnSound");
        EXPECT_EQ(GameModel::is_mute(), expected);
        EXPECT_EQ(soundSprite(), expected ? "btn_sound_off" : "btn_sound_on");
    }
    EXPECT_EQ(e.sceneName(), GameScenes::PUZZLE_15_SCENE);
}

TEST_F(Puzzle15SceneTest, EveryStartOfTheBoardTurnsTheSoundBackOn) {
    open(3);
    tapNamed("btnSound");
    ASSERT_TRUE(GameModel::is_mute());
    // Try again is reached through a win, so the board is finished first, with the sound still
    // off.
    arrangeOneSlideFromWin();
    press(at({2, 2}));
    framesUntilArrival();
    ASSERT_TRUE(game().game_win);
    tapNamed("btnTryAgain");
    te.frames(2);
    ASSERT_EQ(e.sceneName(), GameScenes::PUZZLE_15_SCENE);
    EXPECT_FALSE(GameModel::is_mute());
    EXPECT_EQ(soundSprite(), "btn_sound_on");

    te.audio->played.clear();
    // A new deal has its empty cell at (2, 2), so the tile at (1, 2) can slide whatever its
    // number.
    press(at({1, 2}));
    EXPECT_EQ(playedCount("slide"), 1);
}

TEST_F(Puzzle15SceneTest, ASoundStillPlayingIsNotStartedAgain) {
    const struct {
        double clipSeconds;
        int plays;
    } cases[] = {{10, 1}, {0.05, 2}};
    // The way there takes six frames and five more follow, about 0.18 s in all. The 10 s clip is
    // still playing when the tile goes back, so that slide adds no sound; the 0.05 s clip has
    // ended and is played again.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clipSeconds);
        te.audio->played.clear();
        te.audio->clipSeconds = c.clipSeconds;
        open(3);
        press(at({1, 2}));
        framesUntilArrival();
        te.frames(5);
        press(at({2, 2}));  // the same tile, back again
        framesUntilArrival();
        EXPECT_EQ(playedCount("slide"), c.plays);
    }
}

// ---- Buttons ----

TEST_F(Puzzle15SceneTest, BackLeadsToTheSizeChoice) {
    open(5);
    tapNamed("btnBack");
    EXPECT_EQ(e.sceneName(), GameScenes::PUZZLE_15_SELECT_SCENE);
}

TEST_F(Puzzle15SceneTest, TryAgainDealsANewBoardOfTheSameSize) {
    for (int n : {3, 5}) {
        SCOPED_TRACE(n);
        open(n);
        arrangeOneSlideFromWin();
        press(at({n - 1, n - 1}));
        framesUntilArrival();
        ASSERT_TRUE(game().game_win);
        // Drops the scenes started so far, so that the list below holds only what the button
        // causes: the prepare scene, then the board.
        trace.str("");
        tapNamed("btnTryAgain");
        te.frame();
        EXPECT_EQ(scenesStarted(), (std::vector<std::string>{GameScenes::PUZZLE_15_PREPARE, GameScenes::PUZZLE_15_SCENE}));
        // The size outlives both scene changes in GameModel; the new board is built from it.
        EXPECT_EQ(GameModel::tiles_number(), n);
        EXPECT_EQ(board().columns, n);
        EXPECT_FALSE(game().game_win);
        EXPECT_EQ(liveNamed("winCup"), 0);
    }
}

TEST_F(Puzzle15SceneTest, HomeLeadsToTheMenu) {
    open(4);
    arrangeOneSlideFromWin();
    press(at({3, 3}));
    framesUntilArrival();
    ASSERT_TRUE(game().game_win);
    tapNamed("btnHome");
    EXPECT_EQ(e.sceneName(), GameScenes::SELECT_SCENE);
}

// ---- The size choice ----

TEST_F(Puzzle15SceneTest, SizeChoiceLaysOutFourEqualButtonsInAColumn) {
    e.loadScene(GameScenes::PUZZLE_15_SELECT_SCENE);
    te.frame();
    // Top to bottom for sizes 3 to 6, each 1.2 units below the one before: 1.9 - 1.2 = 0.7, and so
    // on.
    const float ys[] = {1.9f, 0.7f, -0.5f, -1.7f};
    const float scale = e.find("btnSize3")->localScale().x;
    EXPECT_GT(scale, 0);
    for (int i = 0; i < 4; ++i) {
        const std::string name = "btnSize" + std::to_string(i + 3);
        SCOPED_TRACE(name);
        const SceneObject& b = *e.find(name);
        EXPECT_FLOAT_EQ(b.position().x, 0);
        EXPECT_FLOAT_EQ(b.position().y, ys[i]);
        EXPECT_EQ(b.localScale().x, scale);
        EXPECT_EQ(b.localScale().y, scale);
    }
}

TEST_F(Puzzle15SceneTest, EachSizeButtonStartsABoardOfItsSize) {
    for (int n = 3; n <= 6; ++n) {
        SCOPED_TRACE(n);
        // Clears the size left by the pass before, so that only the tapped button can have set the
        // value checked below.
        GameModel::tiles_number(0);
        e.loadScene(GameScenes::PUZZLE_15_SELECT_SCENE);
        te.frame();
        tapNamed(("btnSize" + std::to_string(n)).c_str());
        EXPECT_EQ(GameModel::tiles_number(), n);
        EXPECT_EQ(e.sceneName(), GameScenes::PUZZLE_15_SCENE);
        EXPECT_EQ(board().columns, n);
        EXPECT_EQ(board().rows, n);
    }
}

TEST_F(Puzzle15SceneTest, SizeChoiceBackLeadsToTheMenu) {
    e.loadScene(GameScenes::PUZZLE_15_SELECT_SCENE);
    te.frame();
    tapNamed("backButton");
    EXPECT_EQ(e.sceneName(), GameScenes::SELECT_SCENE);
}

}  // namespace
