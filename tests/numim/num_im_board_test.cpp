/*
 * Checks the rules of the number-picture board as plain values, its JSON form and the check on a
 * stored session. A board is dealt solved, becomes playable once playedNumImBoard() has shuffled
 * it, and each step returns a new board, so earlier ones can still be compared. The session test
 * adds an engine with a data directory, because the stored level decides which pictures are
 * allowed.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/game_model.h"
#include "core/progress_files.h"
#include "numim/num_im_board.h"
#include "numim/num_im_session.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_engine.h"

namespace {

NumImBoard dealt3() { return dealtNumImBoard(3, 2, {5, 1, 8, 3, 2, 7, 4, 6}); }

TEST(NumImBoardRules, PlayMovesTheListedTilesAlongOneCycleOnce) {
    const NumImBoard before = dealt3();
    EXPECT_TRUE(isSolved(before.grid));
    EXPECT_FALSE(before.started);
    EXPECT_FALSE(acceptsSlides(before)) << "no slide before play";

    // Each tile of the cycle lands on the home cell of the next one: 5 in cell 1, 1 in cell 8, 8
    // in cell 3, 3 in cell 2, 2 in cell 7, 7 in cell 4, and 4 closes the cycle in cell 5.
    const NumImBoard played = playedNumImBoard(before);
    // 3×3: six exchanges of neighbours in the list: 1, 8, 3, 2, 7 and 4 each stand
    // where the tile before them stood, 5 where 4 stood, and 6 stays.
    EXPECT_EQ(played.grid.cells, (std::vector<int>{5, 3, 8, 7, 4, 6, 2, 1, 0}));
    EXPECT_TRUE(played.started);
    EXPECT_FALSE(isWon(played));
    EXPECT_TRUE(acceptsSlides(played));
    EXPECT_EQ(playedNumImBoard(played), played) << "play is pressed once";
}

TEST(NumImBoardRules, SlidesWinsAndLooks) {
    NumImBoard b = playedNumImBoard(dealtNumImBoard(3, 0, {1, 2, 3, 4, 5, 6, 7, 8}));
    // The grid is set by hand so that one slide, tile 8 at column 2, row 2 moving left, finishes a
    // board already marked as started.
    b.grid = gridOf(3, {1, 2, 3, 4, 5, 6, 7, 0, 8});
    const auto slide = slideOf(b.grid, 2, 2);
    ASSERT_TRUE(slide);
    b.grid = slid(b.grid, *slide);
    EXPECT_TRUE(isWon(b));
    EXPECT_FALSE(acceptsSlides(b)) << "a won board takes no slide";

    NumImBoard looks = dealt3();
    for (int left : {2, 1, 0}) {
        const auto next = lookedAt(looks);
        ASSERT_TRUE(next);
        EXPECT_EQ(next->looksLeft, left);
        looks = *next;
    }
    EXPECT_FALSE(lookedAt(looks)) << "three looks in all";
}

TEST(NumImBoardJson, AWholeBoardComesBackAndAnythingElseIsRefused) {
    const NumImBoard played = playedNumImBoard(dealt3());
    EXPECT_EQ(numImBoardFromJson(toJson(played)), played);
    EXPECT_EQ(numImBoardFromJson(toJson(dealt3())), dealt3());

    auto with = [&](const char* key, nlohmann::json v, const NumImBoard& from) {
        // Each case changes a single key of a board that reads back whole, so a refusal can only
        // come from that key.
        nlohmann::json j = toJson(from);
        j[key] = std::move(v);
        return j;
    };
    const nlohmann::json refused[] = {
        with("animal", 9, played),
        with("animal", -1, played),
        with("looks", 4, played),
        with("looks", -1, played),
        with("order", {1, 2, 3}, played),                      // not every tile
        with("order", {1, 1, 3, 4, 5, 6, 7, 8}, played),       // one twice
        with("order", {0, 2, 3, 4, 5, 6, 7, 8}, played),       // the empty cell
        with("started", 1, played),
        with("cells", {5, 3, 8, 7, 4, 6, 2, 1, 0}, dealt3()),  // shuffled but not started
        with("size", 7, played),
    };
    for (const auto& j : refused) {
        SCOPED_TRACE(j.dump());
        EXPECT_FALSE(numImBoardFromJson(j));
    }
}

TEST(NumImSession, OnlyAnAnimalThatIsUnlockedComesBack) {
    kel::test::TempDir dir("numim-session");
    kel::test::TestEngine te(1080, 1920, dir.path);
    // Has to be in place before the session check: it puts the player at level 3, and the level
    // must be found behind the leading byte order mark.
    kel::test::writeBytes(dir.path + "/Kelvoro/numim_puzzle_data.json", "\xEF\xBB\xBF{\"level\":3}");
    GameModel::reset();

    nlohmann::json board = toJson(playedNumImBoard(dealtNumImBoard(4, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15})));
    board["selected"] = {-1, -1};
    board["count"] = {{"moves", 3}, {"seconds", 2.5}, {"running", true}};
    EXPECT_NE(checkNumImSession(*te.engine, board), "") << "animal 3 needs level 4";
    EXPECT_FALSE(GameModel::numImuserData());

    // Animals count from 0, so animal 2 needs level 3, exactly the stored one. The accepted board
    // fills the user data; the refused one above left it null.
    board["animal"] = 2;
    EXPECT_EQ(checkNumImSession(*te.engine, board), "");
    ASSERT_TRUE(GameModel::numImuserData());
    EXPECT_EQ(GameModel::numImuserData()->level(), 3);
    EXPECT_EQ(GameModel::numImuserData()->grid_size(), 4);
    EXPECT_EQ(GameModel::numImuserData()->selected_img_index(), 2);
    EXPECT_EQ(GameModel::numImuserData()->max_level(), 9);
}

}  // namespace
