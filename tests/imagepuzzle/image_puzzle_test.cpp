/*
 * Plays the picture puzzle's select and play scenes on a test engine. The fixture registers both
 * scenes with generated pictures; open() or openSelect() loads one, touches or direct click events
 * drive it, and the tests read back tile cells, positions, sounds, trace events and the progress
 * file. open() has to come before the tile helpers, because it records the resting places they
 * measure against. play() then mixes the tiles, and arrange() can replace that mix with a known
 * order so that a single drop decides the outcome.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/monetization_manager.h"
#include "core/game_model.h"
#include "core/game_scenes.h"
#include "core/progress_files.h"
#include "imagepuzzle/image_puzzle_designs.h"
#include "imagepuzzle/image_puzzle_idle_script.h"
#include "imagepuzzle/image_puzzle_select_script.h"
#include "imagepuzzle/small_img_script.h"
#include "tests/support/game_scene_fixture.h"
#include "tests/support/scene_harness.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_engine.h"

namespace {

namespace fs = std::filesystem;
using kel::SceneObject;
using kel::TouchPhase;
using kel::Vec2;
using kel::test::fileBytes;

// A picture whose every pixel tells where it is: red and green hold x, blue and the
// low bits of alpha hold y, and alpha's high bits the picture's number.
std::shared_ptr<kel::Texture> codedPicture(int w, int h, int number) {
    auto t = std::make_shared<kel::Texture>(w, h, "coded");
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            t->pixels()[static_cast<std::size_t>(y) * w + x] = {
                // Pixel (300, 700) of picture 3 becomes red 44, green 1, blue 188 and alpha 3 * 8
                // + 2 = 26. The coding is unique for heights up to 2048 and picture numbers up to
                // 31; beyond that the parts of alpha would run into each other.
                static_cast<std::uint8_t>(x & 255), static_cast<std::uint8_t>(x >> 8),
                static_cast<std::uint8_t>(y & 255), static_cast<std::uint8_t>(number * 8 + (y >> 8))};
    return t;
}

Vec2 centreOf(const kel::Bounds& b) { return {(b.minX + b.maxX) / 2, (b.minY + b.maxY) / 2}; }

// The picture puzzle's two scenes over blank pictures, in a fresh data directory,
// with a monetization manager kept across loads as the menu keeps it (its SDK never
// gets ready). The chosen picture of the play scene is a coded one of
// pictureW × pictureH; the others are tiny, so that reading the wrong one shows.
class ImagePuzzleTest : public kel::test::GameSceneFixture {
protected:
    explicit ImagePuzzleTest(int screenWidth = 1080) : GameSceneFixture("imagepuzzle", 1000, screenWidth) {}

    void SetUp() override {
        GameSceneFixture::SetUp();
        e.registerScene(GameScenes::IMAGE_PUZZLE_SELECT, buildImagePuzzleSelect);
        // The lambda reads the picture size and the chosen index when the scene loads, not when it
        // is registered, so a test can change them before each open().
        e.registerScene(GameScenes::IMAGE_PUZZLE_IDLE, [this](kel::Engine& engine) {
            buildImagePuzzleIdle(engine);
            auto& c = *engine.find("ImagePuzzleController")->get<ImagePuzzleIdleScript>();
            const int chosen = GameModel::image_puzzle_selected_image_index();
            // The pictures are replaced as soon as the scene is built, so that the controller cuts
            // the coded picture and not the blank one.
            for (int k = 0; k < ImagePuzzleIdleScript::kPictures; ++k) {
                // The assignment inside the condition also keeps the chosen picture, for comparing
                // pixels later.
                auto texture = k == chosen ? (picture = codedPicture(pictureW, pictureH, k))
                                           : std::make_shared<kel::Texture>(2, 2, "other");
                c.cities_array[static_cast<std::size_t>(k)]->get<kel::SpriteRenderer>()->sprite =
                    kel::Sprite::whole(texture);
            }
        });
    }

    // ---- The play scene ----

    void open(int n, int pictureIndex = 0) {
        // Size and index go into the game model first, because the scene takes them from there
        // when it is loaded.
        GameModel::image_puzzle_grid_size(n);
        GameModel::image_puzzle_selected_image_index(pictureIndex);
        e.loadScene(GameScenes::IMAGE_PUZZLE_IDLE);
        te.frame();
        home.clear();
        // Right after loading, array tile k lies in cell k, so this list can be indexed by cell.
        // It must be taken before play() moves the tiles.
        for (SceneObject* t : tiles()) home.push_back({t->position().x, t->position().y});
    }
    // Looked up anew on each call, since every load builds another controller; a reference must
    // not be kept across loads.
    ImagePuzzleIdleScript& game() { return *e.find("ImagePuzzleController")->get<ImagePuzzleIdleScript>(); }
    const std::vector<SceneObject*>& tiles() { return game().small_images_arr; }
    SceneObject& tile(int k) { return *tiles().at(static_cast<std::size_t>(k)); }
    SmallImgScript& script(int k) { return *tile(k).get<SmallImgScript>(); }
    kel::Bounds bounds(const SceneObject& o) { return *o.get<kel::SpriteRenderer>()->bounds(); }
    Vec2 pos(int k) { return {tile(k).position().x, tile(k).position().y}; }
    float tileW() { return bounds(tile(0)).width(); }
    float tileH() { return bounds(tile(0)).height(); }
    // A tile's position is its lower-left corner, so half a tile is added. Tile 0 can stand for
    // the size because the tiles of a grid are equally large.
    Vec2 cellCentre(int cell) {
        const Vec2 h = home.at(static_cast<std::size_t>(cell));
        return {h.x + tileW() / 2, h.y + tileH() / 2};
    }

    void play() {
        SceneObject* button = e.find("btnPlay");
        ASSERT_NE(button, nullptr);
        te.tapWorld({button->position().x, button->position().y});
        // A failed ASSERT in a helper like this one leaves only the helper; the calling test goes
        // on.
        ASSERT_TRUE(game().allow_to_move);
    }

    // Array tile k shows cell order[k]: its index and its resting place.
    void arrange(const std::vector<int>& order) {
        // Sets index and place directly, without a drop, so no swap is counted and no win is
        // looked for, even if the order is the solved one.
        for (std::size_t k = 0; k < order.size(); ++k) {
            script(static_cast<int>(k)).setIndex(order[k]);
            script(static_cast<int>(k)).setStaticNewPosition(home.at(static_cast<std::size_t>(order[k])));
        }
    }
    std::vector<int> solved() {
        std::vector<int> order(tiles().size());
        for (std::size_t k = 0; k < order.size(); ++k) order[k] = static_cast<int>(k);
        return order;
    }
    // Solved but for array tiles 0 and 1, which stand in each other's cells.
    void arrangeOneSwapFromWin() {
        // Gives the order 1, 0, 2, 3 and so on: one exchange away from solved.
        std::vector<int> order = solved();
        std::swap(order[0], order[1]);
        arrange(order);
    }
    void winWithOneDrop() {
        arrangeOneSwapFromWin();
        // Tile 0 lies in cell 1 and is dropped on cell 0, where tile 1 lies. The swap sends both
        // home and completes the picture.
        drag(tile(0), cellCentre(0));
        ASSERT_TRUE(game().game_win);
    }

    // One call is one frame with finger 0 in the given phase, so a drag needs three calls in the
    // order Began, Moved, Ended.
    void touch(TouchPhase phase, Vec2 world) { te.frame({{0, phase, te.screenOf(world)}}); }
    void drag(SceneObject& t, Vec2 to) {
        // The finger takes the tile at its centre, wherever the tile lies at the moment.
        touch(TouchPhase::Began, centreOf(bounds(t)));
        touch(TouchPhase::Moved, to);
        touch(TouchPhase::Ended, to);
    }

    // ---- The select scene ----

    void openSelect() {
        e.loadScene(GameScenes::IMAGE_PUZZLE_SELECT);
        te.frame();
    }
    ImagePuzzleSelectScript& chooser() {
        return *e.find("ImagePuzzleSelectController")->get<ImagePuzzleSelectScript>();
    }
    nlohmann::json chooserState() {
        nlohmann::json j;
        chooser().describe(j);
        return j;
    }
    // Hands the click straight to the chooser, passing by the buttons and their hit boxes, and
    // then runs a frame so that a requested scene change can take place. It needs the select scene
    // to be loaded.
    void click(const char* type, int value) {
        ButtonClickEventArgs args;
        args.type = type;
        args.value = value;
        chooser().onBtnClick(chooser(), args);
        te.frame();
    }
    int locksOn(const SceneObject& picture) {
        return static_cast<int>(std::count_if(picture.children().begin(), picture.children().end(),
                                              [](const SceneObject* c) { return c->name() == "lockIcon"; }));
    }
    std::string progressFile() const { return dir.path + "/Kelvoro/" + ProgressFiles::IMAGE_FILE; }
    void storeLevelText(const std::string& text) { kel::test::writeBytes(progressFile(), text); }

    // ---- What happened ----

    std::vector<int> indices() {
        std::vector<int> out;
        for (std::size_t k = 0; k < tiles().size(); ++k) out.push_back(script(static_cast<int>(k)).getIndex());
        return out;
    }
    // Compares floats exactly on purpose: a tile at rest has to stand on the recorded place of its
    // cell, not merely near it.
    void expectEveryTileAtRest() {
        for (std::size_t k = 0; k < tiles().size(); ++k) {
            SCOPED_TRACE(testing::Message() << "tile " << k);
            const int cell = script(static_cast<int>(k)).getIndex();
            EXPECT_EQ(pos(static_cast<int>(k)).x, home.at(static_cast<std::size_t>(cell)).x);
            EXPECT_EQ(pos(static_cast<int>(k)).y, home.at(static_cast<std::size_t>(cell)).y);
        }
    }

    // Takes effect at the next open(); the tiles of a loaded scene keep their size.
    int pictureW = 840, pictureH = 840;
    std::shared_ptr<kel::Texture> picture;
    std::vector<Vec2> home;  // resting place of each cell, as dealt
};

// ---- Cutting the picture ----

TEST_F(ImagePuzzleTest, CutsThePictureIntoBlocksFromTheTopRowDownOnACentredGrid) {
    // Blocks use whole-number division: 1000 pixels on 7 columns give blocks of 142, and 6 pixels
    // are left out. Tile widths are cut to two decimals, so 5.62 / 6 = 0.936 becomes 0.93.
    const struct {
        int w, h, n;
        int blockW, blockH;
        float tile;  // Floor(5.62 / n, 2)
    } cases[] = {
        {840, 840, 4, 210, 210, 1.40f}, {840, 840, 5, 168, 168, 1.12f},  {840, 840, 6, 140, 140, 0.93f},
        {840, 840, 7, 120, 120, 0.80f}, {1000, 1000, 7, 142, 142, 0.80f}, {1000, 700, 7, 142, 100, 0.80f},
        {700, 1000, 5, 140, 200, 1.12f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " on " << c.n);
        pictureW = c.w;
        pictureH = c.h;
        open(c.n, 3);
        const int n = c.n;
        ASSERT_EQ(static_cast<int>(tiles().size()), n * n);
        // The height keeps the shape of the block: 142 × 100 pixels at a width of 0.80 give about
        // 0.563 units.
        const float tw = c.tile, th = c.tile * static_cast<float>(c.blockH) / static_cast<float>(c.blockW);
        for (int k = 0; k < n * n; ++k) {
            SCOPED_TRACE(testing::Message() << "tile " << k);
            // Tiles are numbered from the top row while blocks are counted from the bottom. On 4 ×
            // 4, tile 5 is in column 1 and in row 4 - 1 - 1 = 2 from the bottom.
            const int column = k % n, rowFromBottom = n - 1 - k / n;
            const auto& sprite = *tile(k).get<kel::SpriteRenderer>()->sprite;
            ASSERT_EQ(sprite.texture->width(), c.blockW);
            ASSERT_EQ(sprite.texture->height(), c.blockH);
            // Each pixel encodes its own place, so a block that is shifted, flipped or taken from
            // another picture cannot match.
            EXPECT_TRUE(sprite.texture->pixels() ==
                        picture->readBlock(column * c.blockW, rowFromBottom * c.blockH, c.blockW, c.blockH))
                << "not block (" << column << ", " << rowFromBottom << ") counted from the bottom";

            const kel::Bounds b = bounds(tile(k));
            EXPECT_NEAR(b.width(), tw, 1e-5);
            EXPECT_NEAR(b.height(), th, 1e-5);
            // The grid is centred on the origin: with 4 tiles of 1.40 the left edge is at -2.80
            // and column 1 starts at -1.40.
            EXPECT_NEAR(b.minX, -n * tw / 2 + column * tw, 1e-4);
            EXPECT_NEAR(b.minY, -n * th / 2 + rowFromBottom * th, 1e-4);
            EXPECT_EQ(tile(k).position().x, b.minX) << "a tile's place is its lower-left corner";

            const kel::Rect box = tile(k).get<kel::BoxCollider>()->worldBox();
            // The collider's rectangle is given by its centre, unlike the tile's position, which
            // is a corner.
            EXPECT_NEAR(box.x, (b.minX + b.maxX) / 2, 1e-5);
            EXPECT_NEAR(box.y, (b.minY + b.maxY) / 2, 1e-5);
            EXPECT_NEAR(box.w, b.width(), 1e-5);
            EXPECT_NEAR(box.h, b.height(), 1e-5);

            EXPECT_EQ(script(k).getIndex(), k);
            EXPECT_EQ(script(k).getStaticLastPosition().x, tile(k).position().x);
            EXPECT_EQ(script(k).getStaticLastPosition().y, tile(k).position().y);
        }
        int withTileScript = 0;
        // Counts through the whole engine, so tiles left over from the previous case's grid would
        // show up here.
        for (SceneObject* o : e.liveObjects()) withTileScript += o->get<SmallImgScript>() ? 1 : 0;
        EXPECT_EQ(withTileScript, n * n);
    }
}

// ---- Play ----

TEST_F(ImagePuzzleTest, PlayExchangesTheTilesInPairsLeavingOneHomeOnOddGrids) {
    // An odd grid has 25 or 49 tiles, so pairing them leaves one over, and that one stays home.
    const struct {
        int n, home;
    } cases[] = {{4, 0}, {5, 1}, {6, 0}, {7, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.n << "x" << c.n);
        open(c.n);
        play();
        EXPECT_EQ(liveNamed("btnPlay"), 0);
        const std::vector<int> cells = indices();
        std::vector<int> sorted = cells;
        std::sort(sorted.begin(), sorted.end());
        // Sorted, the cells must be 0, 1, 2 and so on: no cell is used twice or left empty.
        EXPECT_EQ(sorted, solved());
        int atHome = 0;
        for (int k = 0; k < c.n * c.n; ++k) {
            SCOPED_TRACE(testing::Message() << "tile " << k);
            const int cell = cells[static_cast<std::size_t>(k)];
            if (cell == k) {
                ++atHome;
                continue;
            }
            // A true exchange works both ways: if tile 2 is in cell 9, tile 9 must be in cell 2. A
            // longer cycle would fail here.
            EXPECT_EQ(cells[static_cast<std::size_t>(cell)], k) << "exchanged with the tile of its cell";
        }
        EXPECT_EQ(atHome, c.home);
        expectEveryTileAtRest();
        // The place the tile remembers must have moved along with it, not only the tile itself.
        for (int k = 0; k < c.n * c.n; ++k)
            EXPECT_EQ(script(k).getStaticLastPosition().x, home[static_cast<std::size_t>(cells[k])].x);
        EXPECT_FALSE(game().game_win);
    }
}

TEST_F(ImagePuzzleTest, BeforePlayTilesNeitherFollowThePointerNorSwap) {
    open(4);
    const std::vector<int> before = indices();
    SceneObject& t = tile(1);
    touch(TouchPhase::Began, centreOf(bounds(t)));
    touch(TouchPhase::Moved, cellCentre(2));
    // Checked while the finger is still down, as a tile that followed and then went back would
    // look the same after the release.
    EXPECT_EQ(pos(1).x, home[1].x);
    EXPECT_EQ(pos(1).y, home[1].y);
    touch(TouchPhase::Ended, cellCentre(2));
    drag(tile(2), {0, 4.0f});
    // Nor does a release reported over another tile count.
    ImageMouseUpEventArgs landed{1, home[1], cellCentre(2), &tile(1)};
    // Raises the release event directly, so the controller itself has to refuse the swap and
    // cannot rely on the tile staying put.
    script(1).mouseUpEventHandler.raise(script(1), landed);

    EXPECT_EQ(indices(), before);
    expectEveryTileAtRest();
    EXPECT_EQ(playedCount("swap"), 0);
    EXPECT_FALSE(game().allow_to_move);
}

// ---- Dropping a tile ----

TEST_F(ImagePuzzleTest, ADroppedTileFollowedThePointerAndSwapsWithTheTileItLandsOn) {
    // Tiles are 1.40 wide here, so their halves are 0.70 and an offset of 0.6 still falls inside
    // the target's cell.
    const struct {
        int dragged, target;
        Vec2 offset;  // from the centre of the target's cell
    } cases[] = {{0, 10, {0, 0}}, {5, 6, {0.6f, 0.6f}}, {15, 3, {-0.6f, 0.3f}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dragged << " onto " << c.target);
        open(4);
        play();
        const std::vector<int> before = indices();
        // play() has mixed the tiles, so the target point comes from the cell the tile lies in now
        // and not from its number.
        const int fromCell = before[static_cast<std::size_t>(c.dragged)];
        const int toCell = before[static_cast<std::size_t>(c.target)];
        const Vec2 to{cellCentre(toCell).x + c.offset.x, cellCentre(toCell).y + c.offset.y};

        touch(TouchPhase::Began, centreOf(bounds(tile(c.dragged))));
        touch(TouchPhase::Moved, to);
        // Measured after the move and before the release, which sends the tile to a resting place.
        EXPECT_NEAR(centreOf(bounds(tile(c.dragged))).x, to.x, 1e-4) << "the tile's centre is under the finger";
        EXPECT_NEAR(centreOf(bounds(tile(c.dragged))).y, to.y, 1e-4);
        EXPECT_GT(tile(c.dragged).get<kel::SpriteRenderer>()->order, tile(c.target).get<kel::SpriteRenderer>()->order)
            << "a dragged tile is drawn over the others";
        touch(TouchPhase::Ended, to);
        EXPECT_EQ(tile(c.dragged).get<kel::SpriteRenderer>()->order, tile(c.target).get<kel::SpriteRenderer>()->order);

        std::vector<int> expected = before;
        // Only the dragged tile and the one it landed on trade cells; any other change would be a
        // failure.
        std::swap(expected[static_cast<std::size_t>(c.dragged)], expected[static_cast<std::size_t>(c.target)]);
        EXPECT_EQ(indices(), expected);
        EXPECT_EQ(script(c.dragged).getIndex(), toCell);
        EXPECT_EQ(script(c.target).getIndex(), fromCell);
        expectEveryTileAtRest();
        EXPECT_EQ(playedCount("swap"), 1);
        // Cleared so that the next case counts its own swap sound from zero.
        te.audio->played.clear();
    }
}

TEST_F(ImagePuzzleTest, ATileDroppedOutsideTheGridOrOnItsOwnCellGoesBackUntested) {
    open(4);
    play();
    arrange(solved());  // a win test now would find the grid complete
    // Half the grid is 2 * 1.40 = 2.80 wide, so the point lies only 0.005 beyond the edge. A drop
    // is judged by that point, not by the part of the tile that still covers the grid.
    const float edge = 2 * tileW() + 0.005f;
    const struct {
        const char* what;
        int dragged;
        Vec2 to;
    } cases[] = {
        {"above the grid", 1, {0, 4}},
        {"below the grid", 13, {0, -4}},
        {"left of the grid", 4, {-edge, 0.7f}},
        {"right of the grid", 7, {edge, -0.7f}},
        {"own cell, off centre", 5, {cellCentre(5).x + 0.3f, cellCentre(5).y - 0.2f}},
        {"own cell, centre", 10, cellCentre(10)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        drag(tile(c.dragged), c.to);
        EXPECT_EQ(indices(), solved());
        expectEveryTileAtRest();
    }
    // The order is the solved one throughout, so the absence of a win shows that the picture is
    // tested only after a swap.
    EXPECT_EQ(playedCount("swap"), 0);
    EXPECT_FALSE(game().game_win);
    EXPECT_TRUE(events("win").empty());
    EXPECT_EQ(liveNamed("goldCup"), 0);
}

TEST_F(ImagePuzzleTest, TheSwapSoundIsNotRestartedWhilePlayingNorPlayedWhenMuted) {
    // Makes the clip last half a second. A drag takes three frames, so the second swap falls well
    // within it.
    te.audio->clipSeconds = 0.5;
    open(4);
    play();
    // Aims at the cell where tile 1 lies now. That cell cannot be tile 0's own, so the drop is
    // sure to be a swap.
    drag(tile(0), cellCentre(script(1).getIndex()));
    drag(tile(2), cellCentre(script(3).getIndex()));
    EXPECT_EQ(playedCount("swap"), 1) << "the second swap came while the first sound played";
    // Forty frames are about 0.67 seconds at 60 a second, enough for the clip to end.
    te.frames(40);
    drag(tile(4), cellCentre(script(5).getIndex()));
    EXPECT_EQ(playedCount("swap"), 2);

    te.frames(40);
    GameModel::is_mute(true);
    // Read before the drag, because the swap gives tile 7 another cell.
    const int cellOf7 = script(7).getIndex();
    drag(tile(6), cellCentre(cellOf7));
    EXPECT_EQ(script(6).getIndex(), cellOf7) << "muted, the swap still happens";
    EXPECT_EQ(playedCount("swap"), 2);
}

// On a 960 × 1920 screen (5 × 10 units) a 1000-pixel picture on 4 × 4 makes tiles of
// exactly 1.25 units, so a finger can put a tile's centre exactly on a border.
class ImagePuzzleExactGrid : public ImagePuzzleTest {
protected:
    ImagePuzzleExactGrid() : ImagePuzzleTest(960) {
        // Replaces the base class's 840 pixels; this is early enough, as the size is read only
        // when a scene loads.
        pictureW = 1000;
        pictureH = 1000;
    }
};

TEST_F(ImagePuzzleExactGrid, ACentreOnABorderSwapsWithTheTileEarliestInTheArray) {
    // Array tile k shows cell order[k]; around the centre, the cells hold array tiles
    // 5: 12, 6: 3, 9: 7, 10: 14, so array order and cell order disagree.
    std::vector<int> order(16);
    for (int k = 0; k < 16; ++k) order[static_cast<std::size_t>(k)] = k;
    // Each exchange is its own inverse, so cell 5 holds tile 12 and cell 6 holds tile 3. Going by
    // cells would pick cell 5 in all three cases, while going by the array picks the lowest tile
    // number: 3, 7 and 3.
    for (auto [a, b] : {std::pair{5, 12}, {6, 3}, {9, 7}, {10, 14}}) std::swap(order[a], order[b]);
    const struct {
        const char* what;
        std::vector<int> cells;  // whose boxes the point is on
        int expectedCell;
    } cases[] = {
        {"between cells 5 and 6", {5, 6}, 6},
        {"between cells 5 and 9", {5, 9}, 9},
        {"the corner of cells 5, 6, 9 and 10", {5, 6, 9, 10}, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        open(4);
        play();
        // 1.25 and its halves are exact as floats, which is what allows the border point to be
        // compared with == below.
        ASSERT_EQ(tileW(), 1.25f);
        arrange(order);
        std::map<int, int> tileOfCell;
        // The inverse of order: from a cell to the array tile lying in it.
        for (int k = 0; k < 16; ++k) tileOfCell[order[static_cast<std::size_t>(k)]] = k;

        // The point shared by the cells' boxes.
        float x = -1e9f, y = 1e9f;
        // The largest left edge and the smallest top edge meet at a point common to the boxes. For
        // cells 5, 6, 9 and 10 that is (0, 0).
        for (int cell : c.cells) {
            x = std::max(x, home[static_cast<std::size_t>(cell)].x);
            y = std::min(y, home[static_cast<std::size_t>(cell)].y + tileH());
        }
        // For two cells the corner is moved to the middle of the shared side: cells 5 and 6 go
        // from (0, 1.25) to (0, 0.625), and cells 5 and 9 from (-1.25, 0) to (-0.625, 0).
        if (c.cells.size() == 2 && c.cells[1] - c.cells[0] == 1) y -= tileH() / 2;  // side by side
        if (c.cells.size() == 2 && c.cells[1] - c.cells[0] == 4) x += tileW() / 2;  // one above the other
        const Vec2 border{x, y};
        for (int cell : c.cells)
            ASSERT_TRUE(tile(tileOfCell[cell]).get<kel::BoxCollider>()->containsPoint(border)) << "cell " << cell;

        touch(TouchPhase::Began, centreOf(bounds(tile(15))));
        touch(TouchPhase::Moved, border);
        // The tile's centre must hit the border exactly; the slightest rounding would leave it in
        // one cell and the tie would not be tested.
        ASSERT_EQ(centreOf(bounds(tile(15))).x, border.x) << "the drop is not exact";
        ASSERT_EQ(centreOf(bounds(tile(15))).y, border.y) << "the drop is not exact";
        touch(TouchPhase::Ended, border);

        std::vector<int> expected = order;
        const int swapped = tileOfCell[c.expectedCell];
        // Tile 15 was still at home, so the tile it meets moves to cell 15.
        expected[15] = c.expectedCell;
        expected[static_cast<std::size_t>(swapped)] = 15;
        EXPECT_EQ(indices(), expected);
        expectEveryTileAtRest();
    }
}

// ---- Winning ----

TEST_F(ImagePuzzleTest, TheSwapThatCompletesThePictureShowsTheWinOnce) {
    // One even and one odd grid. The trace, the sounds and the user data are reset for each, since
    // the counts below are meant for a single win.
    for (int n : {4, 5}) {
        SCOPED_TRACE(testing::Message() << n << "x" << n);
        trace.str("");
        te.audio->played.clear();
        // Level 1 makes picture 0 the newest one, so this win must raise the stored level to 2.
        auto data = std::make_shared<UserData>();
        data->imgage_puzzle_level(1);
        GameModel::userData(data);
        open(n);
        play();
        winWithOneDrop();
        EXPECT_FALSE(game().allow_to_move);
        EXPECT_EQ(playedCount("swap"), 1);
        EXPECT_EQ(playedCount("win"), 1);

        const auto wins = events("win");
        ASSERT_EQ(wins.size(), 1u);
        EXPECT_EQ(wins[0]["game"], "imagepuzzle");
        EXPECT_EQ(interstitialRequests(), 1);
        ASSERT_EQ(liveNamed("btnHome"), 1);
        ASSERT_EQ(liveNamed("btnTryAgain"), 1);
        EXPECT_EQ(liveNamed("goldCup"), 1);
        EXPECT_FLOAT_EQ(e.find("btnHome")->position().x, -1);
        const float row = kel::test::rowBelowBoard(e, *e.find("btnHome"), {"emptySprite"});
        EXPECT_NEAR(e.find("btnHome")->position().y, row, 1e-5);
        EXPECT_FLOAT_EQ(e.find("btnTryAgain")->position().x, 1);
        EXPECT_NEAR(e.find("btnTryAgain")->position().y, row, 1e-5);
        const auto saves = events("save");
        ASSERT_EQ(saves.size(), 1u);
        EXPECT_EQ(saves[0]["file"], ProgressFiles::IMAGE_FILE);
        EXPECT_EQ(saves[0]["level"], 2);
        EXPECT_EQ(fileBytes(progressFile()), progressFileText(ProgressFiles::IMAGE_KEY, 2));

        // The grid is done with: tiles neither follow nor swap, nothing is won again.
        const std::vector<int> done = indices();
        touch(TouchPhase::Began, cellCentre(1));
        touch(TouchPhase::Moved, cellCentre(n + 2));
        EXPECT_EQ(pos(1).x, home[1].x);
        touch(TouchPhase::Ended, cellCentre(n + 2));
        drag(tile(2), cellCentre(3));
        // As the tiles no longer follow the finger, the release is also raised by hand, to show
        // that the controller ignores it after the win.
        ImageMouseUpEventArgs landed{2, home[2], cellCentre(3), &tile(2)};
        script(2).mouseUpEventHandler.raise(script(2), landed);
        // Leaves time for anything repeated or delayed to show up before the counts are checked
        // again.
        te.frames(30);
        EXPECT_EQ(indices(), done);
        expectEveryTileAtRest();
        EXPECT_EQ(events("win").size(), 1u);
        EXPECT_EQ(events("save").size(), 1u);
        EXPECT_EQ(interstitialRequests(), 1);
        EXPECT_EQ(playedCount("swap"), 1);
        EXPECT_EQ(liveNamed("btnHome"), 1);
    }
}

TEST_F(ImagePuzzleTest, TheWinButtonsLeaveTheGame) {
    // Replaces the real select scene with an empty one, since only the name of the scene reached
    // matters here.
    e.registerScene(GameScenes::IMAGE_PUZZLE_SELECT, kel::test::emptyScene);
    const struct {
        const char* button;
        const char* scene;
    } cases[] = {{"btnHome", GameScenes::SELECT_SCENE}, {"btnTryAgain", GameScenes::IMAGE_PUZZLE_SELECT}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        open(4);
        play();
        winWithOneDrop();
        // Copied before the tap, because the button goes away with its scene.
        const auto at = e.find(c.button)->position();
        te.tapWorld({at.x, at.y});
        EXPECT_EQ(e.sceneName(), c.scene);
    }
}

TEST_F(ImagePuzzleTest, SolvingTheNewestPictureUnlocksTheNextAndTheLastStartsOver) {
    // Pictures count from 0 and levels from 1, so the newest picture at level 5 is number 4, and
    // solving it stores 6. Solving the older picture 3 leaves 5. With 12 pictures, solving number
    // 11 at level 12 goes back to 1.
    const struct {
        int picture, level, saved;
    } cases[] = {{0, 1, 2}, {0, 2, 2}, {4, 5, 6}, {3, 5, 5}, {11, 12, 1}, {10, 12, 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "picture " << c.picture << " at level " << c.level);
        auto data = std::make_shared<UserData>();
        data->imgage_puzzle_level(c.level);
        GameModel::userData(data);
        pictureW = pictureH = 400;
        open(4, c.picture);
        play();
        winWithOneDrop();
        EXPECT_EQ(fileBytes(progressFile()), progressFileText(ProgressFiles::IMAGE_KEY, c.saved));
        EXPECT_EQ(GameModel::userData()->imgage_puzzle_level(), c.saved);
    }
}

TEST_F(ImagePuzzleTest, TheCupGrowsAndFadesForEighteenFramesThenGoes) {
    open(4);
    play();
    winWithOneDrop();
    SceneObject* cup = e.find("goldCup");
    ASSERT_NE(cup, nullptr);
    // The handle turns false once the cup is removed. The plain pointer would then dangle, so the
    // handle is tested before each use of it.
    const kel::ObjectHandle alive = e.handle(*cup);
    for (int step = 1; step <= 18; ++step) {
        SCOPED_TRACE(testing::Message() << "step " << step);
        ASSERT_TRUE(alive);
        // The winning frame has already made the first step, so step 1 shows scale 0.15 and alpha
        // 0.95. Step 18 ends at scale 1 and alpha 0.1.
        EXPECT_NEAR(cup->localScale().x, 0.1f + 0.05f * step, 1e-5);
        EXPECT_EQ(cup->localScale().y, cup->localScale().x);
        EXPECT_NEAR(cup->get<kel::SpriteRenderer>()->color.a, 1 - 0.05f * step, 1e-5);
        te.frame();
    }
    EXPECT_FALSE(alive) << "the 19th step finds the cup full size and removes it";
}

// ---- Looking at the solved picture ----

TEST_F(ImagePuzzleTest, ThreeLooksAtThePictureBeforeOrDuringPlay) {
    for (bool playing : {false, true}) {
        SCOPED_TRACE(playing ? "during play" : "before play");
        pictureW = 500;
        pictureH = 300;
        open(4, 2);
        if (playing) play();
        SceneObject& hint = *e.find("btnHint");
        const Vec2 at{hint.position().x, hint.position().y};
        // Each tap adds a look of its own, and the earlier ones are still alive because these few
        // frames are far less than the two seconds a look stays.
        for (int left : {2, 1, 0}) {
            te.tapWorld(at);
            EXPECT_EQ(liveNamed("hintPicture"), 3 - left);
            EXPECT_EQ(hint.get<kel::SpriteRenderer>()->sprite->name(), "btn_hint_" + std::to_string(left));
        }
        // A fourth tap adds no look and leaves the button at 0.
        te.tapWorld(at);
        EXPECT_EQ(liveNamed("hintPicture"), 3);
        EXPECT_EQ(hint.get<kel::SpriteRenderer>()->sprite->name(), "btn_hint_0");
        // Looking neither starts the game nor interrupts it.
        EXPECT_EQ(game().allow_to_move, playing);

        const SceneObject& look = *e.find("hintPicture");
        const auto& sprite = *look.get<kel::SpriteRenderer>()->sprite;
        EXPECT_TRUE(sprite.texture->pixels() == picture->pixels()) << "the whole chosen picture";
        const kel::Bounds b = bounds(look);
        // The look is as wide as the scene divided by 1.2, and a 500 × 300 picture makes its
        // height 0.6 of that.
        EXPECT_NEAR(b.width(), GameModel::scene_unit_w() / 1.2f, 1e-4);
        EXPECT_NEAR(b.height(), b.width() * 300 / 500, 1e-4);
        EXPECT_NEAR(centreOf(b).x, 0, 1e-4);
        EXPECT_NEAR(centreOf(b).y, 0, 1e-4);
        EXPECT_GT(look.get<kel::SpriteRenderer>()->order, tile(0).get<kel::SpriteRenderer>()->order);
    }
}

TEST_F(ImagePuzzleTest, ALookStaysTwoSecondsThenFadesAFrameAtATimeAndGoes) {
    open(4);
    const SceneObject& button = *e.find("btnHint");
    // The look appears in the frame the finger comes down, so the two seconds are counted from
    // here and not from the release.
    touch(TouchPhase::Began, {button.position().x, button.position().y});
    SceneObject* look = e.find("hintPicture");
    ASSERT_NE(look, nullptr);
    const kel::ObjectHandle alive = e.handle(*look);
    auto alpha = [&] { return look->get<kel::SpriteRenderer>()->color.a; };

    touch(TouchPhase::Ended, {button.position().x, button.position().y});
    // With the release frame, 119 frames pass after the look appeared: about 1.98 seconds at 60 a
    // second. The next frame reaches two seconds and starts the fade.
    for (int frame = 2; frame < 120; ++frame) te.frame();
    EXPECT_EQ(alpha(), 1) << "still whole just before two seconds";
    float expected = 1;
    // Twenty steps of 0.05 use up the whole alpha. The object outlives the last step by one frame,
    // which is why the handle must still hold inside the loop.
    for (int step = 1; step <= 20; ++step) {
        SCOPED_TRACE(testing::Message() << "fade step " << step);
        te.frame();
        ASSERT_TRUE(alive);
        expected -= 0.05f;
        EXPECT_NEAR(alpha(), expected, 1e-5);
    }
    EXPECT_LE(alpha(), 0);
    te.frame();
    EXPECT_FALSE(alive) << "removed the frame after it became transparent";
}

// ---- The picture select scene ----

TEST_F(ImagePuzzleTest, ThePicturesBeyondTheStoredLevelAreLocked) {
    // The stored level is the number of open pictures, held between 1 and 12 for the locks: -3
    // still opens one picture, and 20 opens no more than the 12 there are.
    const struct {
        const char* what;
        std::optional<int> stored;  // nullopt: no file yet
        int unlocked;
    } cases[] = {{"first run", std::nullopt, 1}, {"level 1", 1, 1}, {"level 0", 0, 1}, {"level -3", -3, 1},
                 {"level 5", 5, 5},             {"level 12", 12, 12}, {"level 20", 20, 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the whole folder, so that the first run really finds no file and no case sees
        // the one before it.
        fs::remove_all(dir.path + "/Kelvoro");
        if (c.stored) storeLevelText(progressFileText(ProgressFiles::IMAGE_KEY, *c.stored));
        openSelect();
        // A first run writes a file with level 1, while an existing file is left as it was, even
        // with a level out of range.
        EXPECT_EQ(fileBytes(progressFile()), progressFileText(ProgressFiles::IMAGE_KEY, c.stored.value_or(1)));
        // In memory the level is raised to at least 1 but not cut at the top: 20 stays 20.
        EXPECT_EQ(GameModel::userData()->imgage_puzzle_level(), std::max(c.stored.value_or(1), 1));
        for (int k = 0; k < ImagePuzzleSelectScript::kPictures; ++k) {
            SCOPED_TRACE(testing::Message() << "picture " << k);
            const SceneObject& p = *chooser().cities_arr[static_cast<std::size_t>(k)];
            ASSERT_EQ(locksOn(p), k < c.unlocked ? 0 : 1);
            // A locked picture's first child is the lock, and it has to stand exactly on the
            // picture.
            if (k >= c.unlocked) {
                EXPECT_EQ(p.children()[0]->position(), p.position());
            }
        }
    }
}

TEST_F(ImagePuzzleTest, TheFirstPictureClickAfterChoosingTheSizePasses) {
    struct Step {
        const char* type;
        int value;
        bool loads = false;
    };
    // The steps are clicks in order, and loads marks the one that must open the play scene. In the
    // second case the locked picture 3 does nothing, the first click on picture 0 is swallowed,
    // and only the second one loads. Such a step has to be the last of its case, as click() needs
    // the select scene.
    const struct {
        const char* what;
        int level;
        std::vector<Step> steps;
    } cases[] = {
        {"size, then a picture", 1, {{"GRID_SIZE", 4}, {"SELECT_IMAGE_INDEX", 0, true}}},
        {"a locked picture keeps the next click from passing",
         1,
         {{"GRID_SIZE", 5}, {"SELECT_IMAGE_INDEX", 3}, {"SELECT_IMAGE_INDEX", 0}, {"SELECT_IMAGE_INDEX", 0, true}}},
        {"no size chosen",
         12,
         {{"SELECT_IMAGE_INDEX", 0}, {"SELECT_IMAGE_INDEX", 1}, {"SELECT_IMAGE_INDEX", 2}, {"SELECT_IMAGE_INDEX", 3}}},
        {"pictures before the size",
         12,
         {{"SELECT_IMAGE_INDEX", 4}, {"GRID_SIZE", 6}, {"SELECT_IMAGE_INDEX", 7, true}}},
        {"the size chosen twice", 12, {{"GRID_SIZE", 4}, {"GRID_SIZE", 7}, {"SELECT_IMAGE_INDEX", 9, true}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        storeLevelText(progressFileText(ProgressFiles::IMAGE_KEY, c.level));
        openSelect();
        int size = -1;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "step " << i + 1);
            const Step& s = c.steps[i];
            // Follows the latest choice, so with sizes 4 and then 7 the game must open with 7.
            if (std::string(s.type) == "GRID_SIZE") size = s.value;
            click(s.type, s.value);
            ASSERT_EQ(e.sceneName(), s.loads ? GameScenes::IMAGE_PUZZLE_IDLE : GameScenes::IMAGE_PUZZLE_SELECT);
            if (s.loads) {
                EXPECT_EQ(GameModel::image_puzzle_grid_size(), size);
                EXPECT_EQ(GameModel::image_puzzle_selected_image_index(), s.value);
            }
        }
    }
}

// The first locked picture is the one right after the unlocked ones: it stays shut,
// and the one before it opens.
TEST_F(ImagePuzzleTest, TheFirstLockedPictureStaysShut) {
    // Level 12 is left out because no picture is locked there.
    for (int level : {1, 5, 11}) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        storeLevelText(progressFileText(ProgressFiles::IMAGE_KEY, level));
        openSelect();
        click("GRID_SIZE", 4);
        // Counting from 0, index level is the first picture past the open ones: at level 5,
        // pictures 0 to 4 are open and 5 is locked.
        click("SELECT_IMAGE_INDEX", level);
        ASSERT_EQ(e.sceneName(), GameScenes::IMAGE_PUZZLE_SELECT) << "picture " << level + 1 << " is locked";
        click("SELECT_IMAGE_INDEX", level - 1);  // swallowed after a picture click that passed the flag
        ASSERT_EQ(e.sceneName(), GameScenes::IMAGE_PUZZLE_SELECT);
        click("SELECT_IMAGE_INDEX", level - 1);
        EXPECT_EQ(e.sceneName(), GameScenes::IMAGE_PUZZLE_IDLE);
        EXPECT_EQ(GameModel::image_puzzle_selected_image_index(), level - 1);
    }
}

TEST_F(ImagePuzzleTest, TheTouchOnASizeButtonDoesNotAlsoChooseThePictureUnderIt) {
    storeLevelText(progressFileText(ProgressFiles::IMAGE_KEY, 12));
    openSelect();
    const SceneObject& size = *e.find("btnGrid4");
    const Vec2 at{size.position().x, size.position().y};
    // Looks for a picture whose box really lies under the size button; without one the test would
    // prove nothing.
    const SceneObject* under = nullptr;
    for (const SceneObject* p : chooser().cities_arr)
        if (p->get<kel::BoxCollider>()->containsPoint(at)) under = p;
    ASSERT_NE(under, nullptr) << "no picture under the size button";

    te.tapWorld(at);
    // One more frame, so that a scene change caused late by the same touch would still be noticed.
    te.frame();
    EXPECT_EQ(e.sceneName(), GameScenes::IMAGE_PUZZLE_SELECT);
    EXPECT_EQ(GameModel::image_puzzle_grid_size(), 4);
    EXPECT_EQ(e.find("popUpBackground"), nullptr);
    EXPECT_EQ(liveNamed("btnGrid5"), 0);

    // A separate touch on a picture passes at once, so the touch on the size button has not used
    // up the choice.
    const SceneObject& first = *chooser().cities_arr[0];
    te.tapWorld({first.position().x, first.position().y});
    EXPECT_EQ(e.sceneName(), GameScenes::IMAGE_PUZZLE_IDLE);
    EXPECT_EQ(GameModel::image_puzzle_selected_image_index(), 0);
    EXPECT_EQ(GameModel::image_puzzle_grid_size(), 4);
}

TEST_F(ImagePuzzleTest, EveryVisitStartsWithTheSizeUnchosen) {
    storeLevelText(progressFileText(ProgressFiles::IMAGE_KEY, 12));
    openSelect();
    // Leaves a chosen size behind, to show that the next visit does not take it over.
    click("GRID_SIZE", 6);
    click("SELECT_IMAGE_INDEX", 0);
    ASSERT_EQ(e.sceneName(), GameScenes::IMAGE_PUZZLE_IDLE);
    te.frame();
    const SceneObject& back = *e.find("btnBack");
    te.tapWorld({back.position().x, back.position().y});
    ASSERT_EQ(e.sceneName(), GameScenes::IMAGE_PUZZLE_SELECT);
    te.frame();

    // -1 stands for no size chosen, and it has to replace the 6 of the first visit.
    EXPECT_EQ(GameModel::image_puzzle_grid_size(), -1);
    EXPECT_EQ(chooserState()["size_is_clicked"], false);
    EXPECT_NE(e.find("popUpBackground"), nullptr);
    for (const char* b : {"btnGrid4", "btnGrid5", "btnGrid6", "btnGrid7"}) EXPECT_EQ(liveNamed(b), 1) << b;

    const SceneObject& first = *chooser().cities_arr[0];
    // Several taps are needed because a picture click can be swallowed and the one after it pass;
    // none of them may open the game while no size is chosen.
    for (int i = 0; i < 3; ++i) {
        te.tapWorld({first.position().x, first.position().y});
        te.frame();
    }
    EXPECT_EQ(e.sceneName(), GameScenes::IMAGE_PUZZLE_SELECT);
}

}  // namespace
