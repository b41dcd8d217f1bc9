/*
 * Plays the number-picture game through its two scenes in a test engine, from the choice of size
 * and picture to the win and the way out. For the play scene open() stores the choices in
 * GameModel and then loads the scene, which reads them; play() presses the start button and
 * shuffles, and winFromOneSlide() lays out a nearly solved board and finishes it. That order
 * matters, since tiles take no touch before play. The choice scene is driven by the level in the
 * progress file, and the tests read results from the live objects, GameModel, the file and the
 * traced events.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/monetization_manager.h"
#include "core/buttons.h"
#include "core/game_model.h"
#include "core/game_scenes.h"
#include "core/progress_files.h"
#include "numim/num_im_designs.h"
#include "numim/num_im_idle_script.h"
#include "numim/num_im_select_script.h"
#include "tests/support/game_scene_fixture.h"
#include "tests/support/scene_harness.h"
#include "tests/support/sliding_boards.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_engine.h"

namespace {

using kel::SceneObject;
using kel::Vec3;
using kel::test::Cell;

namespace fs = std::filesystem;

// A picture whose every pixel tells where it came from.
kel::Pixel pixelFor(int x, int y) {
    // Red and green hold the low bytes of x and y, blue the next four bits of each, so places stay
    // distinct up to 4096 pixels a side. Pixel (599, 300) becomes red 87, green 44 and blue 18,
    // from 2 | 1 << 4.
    return {static_cast<std::uint8_t>(x & 0xFF), static_cast<std::uint8_t>(y & 0xFF),
            static_cast<std::uint8_t>(((x >> 8) & 0x0F) | ((y >> 8) << 4)), 255};
}

std::shared_ptr<kel::Texture> codedPicture(int w, int h) {
    auto t = std::make_shared<kel::Texture>(w, h, "coded");
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t->pixels()[static_cast<std::size_t>(y * w + x)] = pixelFor(x, y);
    t->commit();
    return t;
}

// Inversions of the tile numbers in reading order: even means the board can be solved
// with the empty cell in the last corner.
int inversions(const std::vector<int>& nums) {
    // Counts the pairs in which a larger number comes first. The empty cell's 0 has to be left out
    // by the caller. The arrangement 5, 3, 8, 7, 4, 6, 2, 1 has 4 + 2 + 5 + 4 + 2 + 2 + 1 = 20,
    // which is even.
    int count = 0;
    for (std::size_t i = 0; i < nums.size(); ++i)
        for (std::size_t j = i + 1; j < nums.size(); ++j) count += nums[i] > nums[j] ? 1 : 0;
    return count;
}

// Both number-picture scenes on a 1080 × 1920 screen (5.62 × 10 units) over blank
// 100 × 100 pictures, with a fresh data directory. When `picture` is set, every
// animal of the play scene shows it. The ads SDK never becomes ready.
class NumImTest : public kel::test::GameSceneFixture {
protected:
    NumImTest() : GameSceneFixture("numim") {}

    void SetUp() override {
        GameSceneFixture::SetUp();
        // The pictures are swapped right after each build, and `picture` is read at that moment,
        // so a test has to set it before it calls open().
        e.registerScene(GameScenes::NUMIM_IDLE, [this](kel::Engine& engine) {
            buildNumImIdle(engine);
            if (!picture) return;
            for (SceneObject* animal : controllerIn(engine).animals_arr)
                animal->get<kel::SpriteRenderer>()->sprite = kel::Sprite::whole(picture);
        });
        e.registerScene(GameScenes::NUMIM_SELECT, buildNumImSelectScene);
    }

    // Looked up afresh at each call, because a new load replaces the controller; a reference kept
    // from before open() must not be used.
    static NumImIdleScript& controllerIn(kel::Engine& engine) {
        return *engine.find("NumImController")->get<NumImIdleScript>();
    }

    // ---- The play scene ----

    void open(int n, int image = 0, int level = 1) {
        // A new data object for every start, so neither size nor level carries over from an
        // earlier round. It has to be in GameModel before the scene loads.
        auto data = std::make_shared<NumImUserData>();
        data->max_level(9);
        data->level(level);
        data->grid_size(n);
        data->selected_img_index(image);
        GameModel::numImuserData(data);
        e.loadScene(GameScenes::NUMIM_IDLE);
        te.frame();
    }

    NumImIdleScript& game() { return controllerIn(e); }
    SlidingBoard& board() { return game().board; }
    SceneObject& at(Cell c) { return *board().cell(c.column, c.row); }
    int num(Cell c) { return at(c).get<SlidingTile>()->getNum(); }

    void play() {
        // A failed ASSERT leaves this helper but not the calling test, which goes on.
        ASSERT_NE(game().btnPlay, nullptr);
        tap(*game().btnPlay);
        ASSERT_TRUE(game().game_is_started);
    }

    std::vector<int> readingOrder() { return kel::test::readingOrder(board()); }

    // Lays the board out in reading order (0 is the empty cell).
    void arrange(const std::vector<int>& nums) {
        kel::test::arrangeBoard(board(), nums);
        ASSERT_EQ(readingOrder(), nums);
    }

    // Solved but for the last tile, which stands right of the empty cell.
    void arrangeOneSlideFromWin() { arrange(kel::test::oneSlideFromWin(board().columns)); }

    void winFromOneSlide() {
        const int n = board().columns;
        // For size 3 tile 8 starts at (2, 2) with the empty cell at (1, 2), so a press on the
        // corner slides it left and solves the board. Needs play() first, as tiles ignore touches
        // until then.
        arrangeOneSlideFromWin();
        press(at({n - 1, n - 1}));
        ASSERT_EQ(board().move_direction, "left");
        framesUntilArrival();
        ASSERT_TRUE(game().game_win);
    }

    int framesUntilArrival(int limit = 60) { return kel::test::framesUntilArrival(te, board(), limit); }

    // ---- What happened ----

    std::vector<SceneObject*> allNamed(const std::string& name) const {
        std::vector<SceneObject*> out;
        for (SceneObject* o : e.liveObjects())
            if (o->name() == name) out.push_back(o);
        return out;
    }

    std::string progressPath() const { return dir.path + "/Kelvoro/" + ProgressFiles::NUMIM_FILE; }
    std::string progressText() const { return kel::test::fileBytes(progressPath()).value_or(""); }

    std::shared_ptr<kel::Texture> picture;
};

// The picture piece a tile carries: its child drawn between frame and border.
const SceneObject* pieceOf(const SceneObject& tile) {
    // The drawing order 2 is what tells the piece from the tile's other children. The empty cell
    // has no such child, so callers must expect null.
    for (const SceneObject* child : tile.children())
        if (const auto* r = child->get<kel::SpriteRenderer>(); r && r->order == 2) return child;
    return nullptr;
}

// ---- The board as built ----

TEST_F(NumImTest, EachTileCarriesTheBlockOfThePictureFromItsHomeCell) {
    // 600 divides evenly by 3 to 6. 512 does not by 3, 5 or 6, and 610 × 600 is not square and
    // leaves a rest for 3, 4 and 6, so rounding and mixed-up sides show.
    const struct {
        int w, h;
    } pictures[] = {{600, 600}, {512, 512}, {610, 600}};
    for (const auto& size : pictures) {
        picture = codedPicture(size.w, size.h);
        for (int n = 3; n <= 6; ++n) {
            SCOPED_TRACE(testing::Message() << size.w << "x" << size.h << " picture, board " << n);
            open(n);
            // Whole-number division: 512 / 3 gives blocks of 170, and the 2 pixels left over at
            // the right and top belong to no tile.
            const int bw = size.w / n, bh = size.h / n;
            for (int r = 0; r < n; ++r)
                for (int c = 0; c < n; ++c) {
                    SCOPED_TRACE(testing::Message() << "cell " << c << "," << r);
                    const SceneObject& tile = at({c, r});
                    if (c == n - 1 && r == n - 1) {
                        EXPECT_EQ(pieceOf(tile), nullptr) << "the empty cell shows no piece";
                        continue;
                    }
                    const SceneObject* piece = pieceOf(tile);
                    ASSERT_NE(piece, nullptr);
                    const kel::Sprite& s = *piece->get<kel::SpriteRenderer>()->sprite;
                    ASSERT_EQ(s.texture->width(), bw);
                    ASSERT_EQ(s.texture->height(), bh);
                    // Board rows count from the top, picture rows from the bottom. In a 600-pixel
                    // picture on a 3 × 3 board, row 0 takes the block that starts at y = 400.
                    EXPECT_EQ(s.texture->pixels(), picture->readBlock(c * bw, (n - 1 - r) * bh, bw, bh));
                    // Checked against the formula too, so the result doesn't rest on readBlock()
                    // alone.
                    EXPECT_EQ(s.texture->pixel(0, 0), pixelFor(c * bw, (n - 1 - r) * bh));

                    const auto tb = *tile.get<kel::SpriteRenderer>()->bounds();
                    const auto pb = *piece->get<kel::SpriteRenderer>()->bounds();
                    EXPECT_NEAR(pb.minX, tb.minX, 0.005);
                    EXPECT_NEAR(pb.minY, tb.minY, 0.005);
                    EXPECT_NEAR(pb.maxX, tb.maxX, 0.005);
                    EXPECT_NEAR(pb.maxY, tb.maxY, 0.005);
                }
        }
    }
}

TEST_F(NumImTest, BoardStartsSolvedOnACentredGridWithTheEmptyCellLast) {
    // The share and the pixels are both rounded down: for 3 it is 33 % of 562 = 185.46, so 185
    // pixels, for 6 it is 16 % = 89.92, so 89.
    const struct {
        int n;
        float tile;  // floor(100 / n) % of the 562-pixel scene width, in units
    } sizes[] = {{3, 1.85f}, {4, 1.40f}, {5, 1.12f}, {6, 0.89f}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(testing::Message() << "board " << size.n);
        const int n = size.n;
        open(n);
        EXPECT_FALSE(game().game_is_started);
        EXPECT_FALSE(game().game_win) << "a solved board before play is no win";
        const std::vector<int> nums = kel::test::expectDealtBoard(board(), n, size.tile, "NumImSprite");
        std::vector<int> solved(static_cast<std::size_t>(n * n - 1));
        for (std::size_t k = 0; k < solved.size(); ++k) solved[k] = static_cast<int>(k) + 1;
        EXPECT_EQ(nums, solved);
        EXPECT_EQ(liveNamed("btnPlay"), 1);
    }
}

// ---- Play: the exchange ----

TEST_F(NumImTest, PlayMovesTheListedTilesAlongOneCycleAndLeavesTheEmptyCell) {
    // `moved` is the length of the cycle, out of 8, 15, 24 and 35 tiles. It is odd for each size,
    // and a cycle of odd length is an even number of exchanges (7 tiles take 6), which keeps the
    // board solvable.
    const struct {
        int n, moved;
    } sizes[] = {{3, 7}, {4, 13}, {5, 23}, {6, 33}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(testing::Message() << "board " << size.n);
        const int n = size.n;
        open(n);
        SceneObject* empty = &at({n - 1, n - 1});
        const Vec3 emptyPlace = empty->position();
        // Recorded before play, while each object still stands in its first cell.
        std::vector<Vec3> places;  // of the cells, in reading order
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c) places.push_back(at({c, r}).position());

        play();
        EXPECT_EQ(game().btnPlay, nullptr);
        EXPECT_EQ(liveNamed("btnPlay"), 0);
        EXPECT_EQ(&at({n - 1, n - 1}), empty);
        EXPECT_EQ(empty->position(), emptyPlace);

        const std::vector<int> order = game().unorder_num_arr;
        ASSERT_EQ(order.size(), static_cast<std::size_t>(n * n - 1));
        // Tiles count from 1 in reading order: on a 4 × 4 board tile 6 belongs at column 5 % 4 =
        // 1, row 5 / 4 = 1.
        auto home = [n](int tile) { return Cell{(tile - 1) % n, (tile - 1) / n}; };
        auto cellOfTile = [&](int tile) -> Cell {
            for (int r = 0; r < n; ++r)
                for (int c = 0; c < n; ++c)
                    if (num({c, r}) == tile) return {c, r};
            // The cell returned here matches no home, so the comparisons fail rather than read
            // outside the board.
            ADD_FAILURE() << "tile " << tile << " is not on the board";
            return {-1, -1};
        };
        // order[i] stands where order[i + 1] belongs; the last moved one where order[0] does.
        for (int i = 0; i < static_cast<int>(order.size()); ++i) {
            SCOPED_TRACE(testing::Message() << "order entry " << i << ", tile " << order[i]);
            // For size 3, entries 0 to 5 take the home of the next entry, entry 6 that of entry 0,
            // and entry 7 keeps its own.
            const int target = i < size.moved - 1 ? order[i + 1] : i == size.moved - 1 ? order[0] : order[i];
            const Cell expected = home(target);
            const Cell actual = cellOfTile(order[i]);
            EXPECT_EQ(actual.column, expected.column);
            EXPECT_EQ(actual.row, expected.row);
        }
        int away = 0;
        for (int tile = 1; tile < n * n; ++tile) {
            const Cell h = home(tile), now = cellOfTile(tile);
            away += (h.column != now.column || h.row != now.row) ? 1 : 0;
        }
        EXPECT_EQ(away, size.moved);

        // Objects, grid values and places agree after the exchange.
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c) {
                // The tile's own column and row, its slot in the grid and its place on screen are
                // separate records, and the exchange has to change all of them.
                const auto* script = at({c, r}).get<SlidingTile>();
                EXPECT_EQ(script->getColumn(), c);
                EXPECT_EQ(script->getRow(), r);
                EXPECT_EQ(at({c, r}).position(), places[static_cast<std::size_t>(r * n + c)]);
            }
        EXPECT_FALSE(game().game_win);
    }
}

TEST_F(NumImTest, EveryExchangeCanBeSolvedWhateverTheDraw) {
    for (int n = 3; n <= 6; ++n) {
        SCOPED_TRACE(testing::Message() << "board " << n);
        std::set<std::vector<int>> draws;
        constexpr int kLoads = 60;
        for (int k = 0; k < kLoads; ++k) {
            open(n);  // each start draws from a fresh generator
            play();
            const std::vector<int> nums = readingOrder();
            ASSERT_EQ(nums.back(), 0) << "the empty cell stays in its corner";
            // The 0 is dropped, as it would add an inversion with each tile before it: 15 of them
            // on a 4 × 4 board, turning even into odd.
            const std::vector<int> tiles(nums.begin(), nums.end() - 1);
            EXPECT_EQ(inversions(tiles) % 2, 0) << "load " << k << ": an odd arrangement cannot be solved";
            int home = 0;
            for (std::size_t i = 0; i < tiles.size(); ++i) home += tiles[i] == static_cast<int>(i) + 1 ? 1 : 0;
            // The cycle leaves 1, 2, 1 and 2 tiles at home for sizes 3 to 6.
            EXPECT_LE(home, 2) << "load " << k;
            draws.insert(game().unorder_num_arr);
        }
        // More than 54 of the 60 orders must differ. A few repeats are allowed, since random draws
        // may coincide.
        EXPECT_GT(draws.size(), kLoads * 9 / 10u) << "loads draw different orders";
    }
}

// ---- Touches on tiles ----

TEST_F(NumImTest, TilesIgnoreTouchesBeforePlay) {
    open(3);
    SceneObject& left = at({1, 2});   // next to the empty cell
    SceneObject& above = at({2, 1});  // next to the empty cell
    const Vec3 a = left.position(), b = above.position();
    // With the empty cell at (2, 2) both tiles could slide, so staying put can only come from the
    // game not having started.
    tap(left);
    tap(above);
    te.frames(20);
    EXPECT_FALSE(board().allow_to_move);
    EXPECT_EQ(left.position(), a);
    EXPECT_EQ(above.position(), b);
    EXPECT_EQ(at({2, 2}).tag(), "Empty");
}

TEST_F(NumImTest, AfterPlayATileSlidesIntoTheEmptyCell) {
    for (int n : {3, 6}) {
        SCOPED_TRACE(n);
        open(n);
        play();
        SceneObject& tile = at({n - 2, n - 1});
        SceneObject& empty = at({n - 1, n - 1});
        const Vec3 from = tile.position(), to = empty.position();
        press(tile);
        EXPECT_TRUE(board().allow_to_move);
        EXPECT_EQ(board().move_direction, "right");
        framesUntilArrival();
        EXPECT_FALSE(board().allow_to_move);
        // Tile and empty cell trade slots in the grid as well as places, so the lookup by cell now
        // finds each where the other was.
        EXPECT_EQ(&at({n - 1, n - 1}), &tile);
        EXPECT_EQ(&at({n - 2, n - 1}), &empty);
        EXPECT_EQ(tile.position(), to);
        EXPECT_EQ(empty.position(), from);
        EXPECT_EQ(tile.get<SlidingTile>()->getColumn(), n - 1);
        EXPECT_EQ(empty.get<SlidingTile>()->getColumn(), n - 2);
        // The piece travels with its tile.
        const auto tb = *tile.get<kel::SpriteRenderer>()->bounds();
        const auto pb = *pieceOf(tile)->get<kel::SpriteRenderer>()->bounds();
        EXPECT_NEAR(pb.minX, tb.minX, 0.005);
        EXPECT_NEAR(pb.minY, tb.minY, 0.005);
    }
}

TEST_F(NumImTest, TouchesDuringASlideAreDropped) {
    open(3);
    play();
    SceneObject& moving = at({1, 2});
    SceneObject& other = at({2, 1});  // also next to the empty cell (2, 2)
    SceneObject& behind = at({0, 2});  // next to the cell the moving tile leaves
    const Vec3 a = other.position(), b = behind.position();
    // Only this press may take effect. `other` borders the cell being filled and `behind` the cell
    // being left, so either would show a second slide started too early.
    press(moving);
    te.frame();
    press(other);
    te.frame();
    press(behind);
    framesUntilArrival();
    // The extra frames would reveal a touch that was kept and carried out after the arrival.
    te.frames(20);
    EXPECT_FALSE(board().allow_to_move);
    EXPECT_EQ(&at({2, 2}), &moving);
    EXPECT_EQ(at({1, 2}).tag(), "Empty");
    EXPECT_EQ(other.position(), a);
    EXPECT_EQ(behind.position(), b);
}

// ---- Winning ----

TEST_F(NumImTest, TheWinShowsHomeAndNextAndAsksForAnAd) {
    for (int n : {3, 5}) {
        SCOPED_TRACE(n);
        // Trace and audio list outlive a scene load, so they are emptied for each size; otherwise
        // the second round would count the first one's win too.
        trace.str("");
        te.audio->played.clear();
        open(n);
        play();
        winFromOneSlide();
        te.frames(5);

        ASSERT_EQ(liveNamed("btnHome"), 1);
        ASSERT_EQ(liveNamed("btnNext"), 1);
        const struct {
            const char* name;
            float x;
            const char* type;
        } buttons[] = {{"btnHome", -1, "HOME"}, {"btnNext", 1, "NEXT"}};
        for (const auto& b : buttons) {
            SCOPED_TRACE(b.name);
            const SceneObject& o = *e.find(b.name);
            EXPECT_EQ(o.position().x, b.x);
            EXPECT_NEAR(o.position().y, kel::test::rowBelowBoard(e, o, {"pullSprite", "emptySprite"}), 1e-5);
            const auto* click = o.get<ButtonClickEvent>();
            EXPECT_EQ(click->type, b.type);
            EXPECT_EQ(click->value, 1);
        }
        const auto wins = events("win");
        ASSERT_EQ(wins.size(), 1u);
        EXPECT_EQ(wins[0]["game"], "numim");
        EXPECT_EQ(interstitialRequests(), 1);
        EXPECT_EQ(liveNamed("winCup"), 0);
        EXPECT_TRUE(te.audio->played.empty());
    }
}

TEST_F(NumImTest, AtTheWinTheMissingPieceFadesIntoTheEmptyCell) {
    // 300 pixels on a board of 3 give pieces of 100 × 100, which the block check below relies on.
    picture = codedPicture(300, 300);
    open(3);
    play();
    winFromOneSlide();
    const auto pieces = allNamed("missingPiece");
    ASSERT_EQ(pieces.size(), 1u);
    const SceneObject& piece = *pieces[0];
    const auto* r = piece.get<kel::SpriteRenderer>();
    // The fade begins on arrival at zero opacity, so this has to be read before another frame
    // runs.
    EXPECT_EQ(r->color.a, 0);
    // Over the tiles' frame borders (3), under the win buttons.
    EXPECT_GT(r->order, 3);
    EXPECT_LT(r->order, e.find("btnHome")->get<kel::SpriteRenderer>()->order);
    // It covers the empty cell and carries the picture's bottom-right block.
    const kel::Bounds cell = *at({2, 2}).get<kel::SpriteRenderer>()->bounds(), b = *r->bounds();
    EXPECT_NEAR(b.minX, cell.minX, 1e-5);
    EXPECT_NEAR(b.maxX, cell.maxX, 1e-5);
    EXPECT_NEAR(b.minY, cell.minY, 1e-5);
    EXPECT_NEAR(b.maxY, cell.maxY, 1e-5);
    // The bottom-right block starts at x = 200, y = 0, so its pixel (37, 61) must be pixel (237,
    // 61) of the picture.
    const kel::Texture& t = *r->sprite->texture;
    ASSERT_EQ(t.width(), 100);
    for (auto [x, y] : {std::pair{0, 0}, std::pair{99, 99}, std::pair{37, 61}})
        EXPECT_EQ(t.pixel(x, y), pixelFor(200 + x, y)) << x << "," << y;
    // About 0.3 s evenly, then whole.
    te.frames(9);
    // 9 frames at 60 per second are 0.15 s, half of the fade; 9 more complete it.
    EXPECT_NEAR(r->color.a, 0.5f, 1e-4);
    te.frames(9);
    EXPECT_NEAR(r->color.a, 1, 1e-6);
    te.frames(30);
    EXPECT_EQ(r->color.a, 1);
    EXPECT_EQ(allNamed("missingPiece").size(), 1u) << "the picture stays whole";
}

TEST_F(NumImTest, TheWinUnlocksTheNextPictureOnlyFromTheNewestOne) {
    // Picture k is the newest at level k + 1. Picture 3 at level 4 raises it to 5, picture 1 at
    // level 5 changes nothing, and the last picture at the highest level, 9, sends it back to 1.
    const struct {
        int image, level, saved;
    } cases[] = {{0, 1, 2}, {0, 2, 2}, {3, 4, 5}, {1, 5, 5}, {8, 9, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "picture " << c.image << " at level " << c.level);
        // Removed so that the text read below was written in this round; it is expected even where
        // the level stays the same.
        fs::remove(progressPath());
        open(3, c.image, c.level);
        play();
        winFromOneSlide();
        EXPECT_EQ(GameModel::numImuserData()->level(), c.saved);
        EXPECT_EQ(progressText(), progressFileText(ProgressFiles::NUMIM_KEY, c.saved));
    }
}

TEST_F(NumImTest, AfterTheWinTilesIgnoreTouches) {
    open(3);
    play();
    winFromOneSlide();
    // After the win the empty cell is in the corner again, so these two neighbours could slide if
    // touches still counted.
    SceneObject& above = at({2, 1});
    SceneObject& left = at({1, 2});
    const Vec3 a = above.position(), b = left.position();
    tap(above);
    tap(left);
    te.frames(20);
    EXPECT_FALSE(board().allow_to_move);
    EXPECT_EQ(above.position(), a);
    EXPECT_EQ(left.position(), b);
    EXPECT_EQ(events("win").size(), 1u);
}

// ---- Looking at the picture ----

TEST_F(NumImTest, ThreeLooksAtThePictureEachFadingAwayAndNoFourth) {
    picture = codedPicture(600, 600);
    open(4);
    auto hintSprite = [&] { return game().btnViewImg->get<kel::SpriteRenderer>()->sprite; };
    // The counter pictures are indexed by the looks left, so 3 is the untouched state and 0 the
    // used-up one.
    auto look = [&](int hintsLeft) {
        return game().img_jocker_arr[static_cast<std::size_t>(hintsLeft)]->get<kel::SpriteRenderer>()->sprite;
    };
    EXPECT_EQ(hintSprite(), look(3));

    std::vector<kel::ObjectHandle> shown;
    for (int hintsLeft : {2, 1, 0}) {
        SCOPED_TRACE(hintsLeft);
        tapNamed("btnViewImg");
        EXPECT_EQ(hintSprite(), look(hintsLeft));
        EXPECT_EQ(game().view_img_count, hintsLeft);
        const auto pictures = allNamed("hintPicture");
        ASSERT_EQ(pictures.size(), shown.size() + 1);
        const auto& s = *pictures.back()->get<kel::SpriteRenderer>()->sprite;
        EXPECT_EQ(s.texture->pixels(), picture->pixels()) << "the whole picture";
        // Handles, not pointers: they turn false once the picture is destroyed, which is what the
        // end of the test checks.
        shown.push_back(e.handle(*pictures.back()));
    }
    EXPECT_FALSE(game().game_is_started) << "looking does not start the game";

    tapNamed("btnViewImg");
    EXPECT_EQ(liveNamed("hintPicture"), 3) << "no fourth look";
    EXPECT_EQ(hintSprite(), look(0));
    EXPECT_EQ(game().view_img_count, 0);

    // The first appeared seven frames ago: it stays whole until two seconds have passed.
    SceneObject& first = *shown[0].get();
    te.frames(100);
    EXPECT_EQ(first.get<kel::SpriteRenderer>()->color.a, 1);
    int frames = 7 + 100;  // since the first look appeared
    // Steps frame by frame to the first change of opacity. The limit of 300 ends the loop if the
    // fade never starts, and the check below then fails.
    while (shown[0] && first.get<kel::SpriteRenderer>()->color.a == 1 && frames < 300) {
        te.frame();
        ++frames;
    }
    EXPECT_NEAR(frames, 120, 2) << "fading starts after two seconds";
    te.frames(30);
    for (const auto& h : shown) EXPECT_FALSE(h) << "faded pictures are destroyed";
    EXPECT_EQ(liveNamed("hintPicture"), 0);
}

TEST_F(NumImTest, LooksAtThePictureWorkDuringPlayToo) {
    open(3);
    play();
    tapNamed("btnViewImg");
    EXPECT_EQ(game().view_img_count, 2);
    EXPECT_EQ(liveNamed("hintPicture"), 1);
}

// ---- Buttons ----

TEST_F(NumImTest, ButtonsLeadOutOfThePlayScene) {
    // Home and Next come up only with the win, so their rows play a game first.
    const struct {
        const char* button;
        bool afterWin;
        const char* scene;
    } cases[] = {{"btnBack", false, GameScenes::NUMIM_SELECT},
                 {"btnNext", true, GameScenes::NUMIM_SELECT},
                 {"btnHome", true, GameScenes::SELECT_SCENE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        open(3);
        if (c.afterWin) {
            play();
            winFromOneSlide();
        }
        tapNamed(c.button);
        te.frame();
        EXPECT_EQ(e.sceneName(), c.scene);
    }
}

TEST_F(NumImTest, ABoardSmallerThanTwoGoesBackToThePictureChoice) {
    for (int n : {1, 0, -1}) {
        SCOPED_TRACE(n);
        open(n);
        te.frame();
        EXPECT_EQ(e.sceneName(), GameScenes::NUMIM_SELECT);
    }
    // Loaded by hand here, since open() would always store user data.
    GameModel::numImuserData(nullptr);
    e.loadScene(GameScenes::NUMIM_IDLE);
    te.frames(2);
    EXPECT_EQ(e.sceneName(), GameScenes::NUMIM_SELECT) << "nothing chosen at all";
}

// ---- The picture choice ----

class NumImSelectTest : public NumImTest {
protected:
    void openSelect(int storedLevel = 0) {
        // A level of 0 writes nothing and leaves the progress file as it is, which in a new data
        // directory means there is none.
        if (storedLevel > 0) saveProgressLevel(e, ProgressFiles::NUMIM_FILE, ProgressFiles::NUMIM_KEY, storedLevel);
        e.loadScene(GameScenes::NUMIM_SELECT);
        te.frame();
    }
    SceneObject& animal(int k) {
        auto all = allNamed("animal" + std::to_string(k));
        EXPECT_EQ(all.size(), 1u) << k;
        return *all.at(0);
    }
    bool locked(const SceneObject& picture) {
        for (const SceneObject* child : picture.children())
            if (child->name() == "lockIcon" && child->get<kel::SpriteRenderer>()->order == 1) return true;
        return false;
    }
    void tapAt(float x, float y) { te.tapWorld({x, y}); }
    void tapAnimal(int k) { tap(animal(k)); }
};

TEST_F(NumImSelectTest, FirstRunStartsAtLevelOneWithOnlyTheFirstPictureOpen) {
    openSelect();
    EXPECT_EQ(progressText(), progressFileText(ProgressFiles::NUMIM_KEY, 1));
    ASSERT_NE(GameModel::numImuserData(), nullptr);
    EXPECT_EQ(GameModel::numImuserData()->level(), 1);
    EXPECT_LT(GameModel::numImuserData()->grid_size(), 0) << "no size chosen yet";
    for (int k = 0; k < 9; ++k) EXPECT_EQ(locked(animal(k)), k > 0) << k;
}

TEST_F(NumImSelectTest, LocksFollowTheStoredLevel) {
    for (int level : {4, 9}) {
        SCOPED_TRACE(level);
        openSelect(level);
        EXPECT_EQ(GameModel::numImuserData()->level(), level);
        // Picture k needs level k + 1: level 4 opens 0 to 3 and locks 4 to 8, level 9 leaves no
        // lock.
        for (int k = 0; k < 9; ++k) EXPECT_EQ(locked(animal(k)), k >= level) << k;
    }
}

TEST_F(NumImSelectTest, PicturesAndSizeButtonsAreLaidOutAroundTheCentre) {
    openSelect();
    const float w = 5.62f;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            SCOPED_TRACE(testing::Message() << "picture " << r * 3 + c);
            // Rows count downwards while y grows upwards, hence 1 - r: picture 0 sits at (-1.7422,
            // 1.7422), picture 4 at the centre.
            const SceneObject& p = animal(r * 3 + c);
            EXPECT_NEAR(p.position().x, 0.31f * w * (c - 1), 1e-5);
            EXPECT_NEAR(p.position().y, 0.31f * w * (1 - r), 1e-5);
        }
    const float a = w / 10;
    const struct {
        const char* name;
        float x, y;
        int size;
    } buttons[] = {{"btnGrid3", -a, a, 3}, {"btnGrid4", a, a, 4}, {"btnGrid5", -a, -a, 5}, {"btnGrid6", a, -a, 6}};
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.name);
        const SceneObject& o = *e.find(b.name);
        EXPECT_NEAR(o.position().x, b.x, 1e-5);
        EXPECT_NEAR(o.position().y, b.y, 1e-5);
        const auto* click = o.get<ButtonClickEvent>();
        EXPECT_EQ(click->type, "GRID_SIZE");
        EXPECT_EQ(click->value, b.size);
    }
    EXPECT_EQ(liveNamed("popUpBackground"), 1);
}

TEST_F(NumImSelectTest, EachSizeButtonSetsItsSizeAndClosesThePopUp) {
    // The button centre is 0.562 from each axis; 0.35 further out is 0.912, near the middle of the
    // gap between the pictures centred at 0 and 1.742.
    const float a = 5.62f / 10;
    // Points on each button that no picture covers.
    const struct {
        float x, y;
        int size;
    } taps[] = {{-a - 0.35f, a + 0.35f, 3}, {a + 0.35f, a + 0.35f, 4}, {-a - 0.35f, -a - 0.35f, 5}, {a + 0.35f, -a - 0.35f, 6}};
    for (const auto& t : taps) {
        SCOPED_TRACE(t.size);
        openSelect();
        tapAt(t.x, t.y);
        EXPECT_EQ(GameModel::numImuserData()->grid_size(), t.size);
        EXPECT_EQ(liveNamed("popUpBackground"), 0);
        for (int s = 3; s <= 6; ++s) EXPECT_EQ(liveNamed("btnGrid" + std::to_string(s)), 0);
        EXPECT_EQ(e.sceneName(), GameScenes::NUMIM_SELECT);
    }
}

TEST_F(NumImSelectTest, ThePictureTapAfterASizeOpensIt) {
    openSelect();
    const float a = 5.62f / 10;
    tapAt(a + 0.35f, a + 0.35f);  // size 4, clear of every picture
    ASSERT_EQ(GameModel::numImuserData()->grid_size(), 4);
    tapAnimal(0);
    te.frame();
    EXPECT_EQ(e.sceneName(), GameScenes::NUMIM_IDLE);
    EXPECT_EQ(GameModel::numImuserData()->grid_size(), 4);
    EXPECT_EQ(GameModel::numImuserData()->selected_img_index(), 0);
    // The size reaches the play scene through GameModel: the board it built has 4 columns.
    EXPECT_EQ(board().columns, 4);
}

TEST_F(NumImSelectTest, ASizeTapOverAPictureDoesNotOpenIt) {
    // Level 9 unlocks every picture, so a lock can't be the reason the middle one stays closed.
    openSelect(9);
    const float a = 5.62f / 10;
    tapAt(-a, -a);  // the centre of size 5 lies on the middle picture as well
    te.frame();
    EXPECT_EQ(GameModel::numImuserData()->grid_size(), 5);
    EXPECT_EQ(e.sceneName(), GameScenes::NUMIM_SELECT);
    tapAnimal(7);
    te.frame();
    EXPECT_EQ(e.sceneName(), GameScenes::NUMIM_IDLE);
    EXPECT_EQ(GameModel::numImuserData()->selected_img_index(), 7);
    EXPECT_EQ(GameModel::numImuserData()->grid_size(), 5);
}

TEST_F(NumImSelectTest, PicturesNeverOpenBeforeASizeOrWhileLocked) {
    // Level 2 opens pictures 0 and 1, so in the first loop only the missing size holds them back.
    openSelect(2);
    for (int k = 0; k < 3; ++k) {
        tapAnimal(0);
        tapAnimal(1);
    }
    te.frame();
    EXPECT_EQ(e.sceneName(), GameScenes::NUMIM_SELECT) << "no size chosen";

    const float a = 5.62f / 10;
    tapAt(-a - 0.35f, a + 0.35f);  // size 3
    for (int k = 0; k < 4; ++k) {
        tapAnimal(2);  // locked at level 2
        tapAnimal(8);
    }
    te.frame();
    EXPECT_EQ(e.sceneName(), GameScenes::NUMIM_SELECT) << "locked";
    // Taps on the locked pictures 2 and 8 must not store their index either.
    EXPECT_EQ(GameModel::numImuserData()->selected_img_index(), 0);
}

}  // namespace
