/*
 * Checks the rules of a picture-swap puzzle, its JSON round trip and the restoring of a saved
 * session. A board is dealt with a list of pending pieces, play turns that list into swaps, and
 * later swaps must bring each piece back to the cell that has its own number. Board operations
 * hand back a new value, so a test can compare the state before and after. The session test also
 * relies on static GameModel state and a progress file on disk, so its steps must run in order.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/game_model.h"
#include "imagepuzzle/picture_swap_board.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_engine.h"

namespace {

// Gives 0 to n-1. It serves both as a dealing order and as a cell list with every piece at home,
// so upTo(16) describes a solved 4×4 board.
std::vector<int> upTo(int n) {
    std::vector<int> v;
    for (int k = 0; k < n; ++k) v.push_back(k);
    return v;
}

// A 4×4 board whose play exchanges pieces 3 and 0, 5 and 1, ... and 15 with 14.
PictureSwapBoard dealt4() {
    // The first argument is the picture index; the session test needs it to be 1, not the picture
    // 0 that is open without progress.
    return dealtPictureSwapBoard(1, 4, {3, 0, 5, 1, 2, 4, 7, 6, 9, 8, 11, 10, 13, 12, 15, 14});
}

TEST(PictureSwapRules, PlayExchangesThePendingPiecesTwoByTwo) {
    const PictureSwapBoard before = dealt4();
    EXPECT_TRUE(isSolved(before));
    EXPECT_FALSE(swappedPieces(before, 0, 1)) << "no swap before play";

    const PictureSwapBoard played = playedPictureSwapBoard(before);
    // Indexed by piece, giving its cell: the pair 5, 1 puts piece 5 in cell 1 and piece 1 in cell
    // 5.
    EXPECT_EQ(played.cellOf, (std::vector<int>{3, 5, 4, 0, 2, 1, 7, 6, 9, 8, 11, 10, 13, 12, 15, 14}));
    EXPECT_TRUE(played.pending.empty());
    EXPECT_FALSE(isSolved(played));

    // On 5×5 one piece of the odd count stays pending and at home.
    const PictureSwapBoard five = playedPictureSwapBoard(dealtPictureSwapBoard(0, 5, upTo(25)));
    // Dealt in order, the pairs run from 0, 1 to 22, 23, which leaves 24 without a partner.
    EXPECT_EQ(five.pending, std::vector<int>{24});
    EXPECT_EQ(five.cellOf[24], 24);
    EXPECT_EQ(five.cellOf[0], 1);
}

TEST(PictureSwapRules, SwapsTakeTwoDifferentPiecesOfTheBoard) {
    const PictureSwapBoard played = playedPictureSwapBoard(dealt4());
    struct Case {
        int a, b;
        bool legal;
    } cases[] = {{0, 3, true}, {3, 0, true}, {0, 0, false}, {0, 16, false}, {-1, 2, false}};
    // Piece numbers on this board run from 0 to 15, so 16 and -1 probe just outside either end.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << "," << c.b);
        const auto after = swappedPieces(played, c.a, c.b);
        ASSERT_EQ(after.has_value(), c.legal);
        if (!after) continue;
        EXPECT_EQ(after->cellOf[static_cast<std::size_t>(c.a)], played.cellOf[static_cast<std::size_t>(c.b)]);
        EXPECT_EQ(after->cellOf[static_cast<std::size_t>(c.b)], played.cellOf[static_cast<std::size_t>(c.a)]);
    }

}

TEST(PictureSwapRules, UndoingPlayWins) {
    PictureSwapBoard b = playedPictureSwapBoard(dealtPictureSwapBoard(0, 4, {1, 0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 14}));
    // Repeats seven of the eight exchanges made by play, leaving only 15 and 14 astray.
    for (const auto& p : {std::pair{1, 0}, std::pair{2, 3}, std::pair{4, 5}, std::pair{6, 7}, std::pair{8, 9},
                          std::pair{10, 11}, std::pair{12, 13}})
        b = *swappedPieces(b, p.first, p.second);
    EXPECT_FALSE(isSolved(b));
    b = *swappedPieces(b, 15, 14);
    EXPECT_TRUE(isSolved(b));
    EXPECT_FALSE(swappedPieces(b, 0, 1)) << "a won board takes no swap";
}

TEST(PictureSwapJson, AWholeBoardInPlayComesBackAndAnythingElseIsRefused) {
    const PictureSwapBoard played = playedPictureSwapBoard(dealt4());
    EXPECT_EQ(pictureSwapBoardFromJson(toJson(played)), played);
    EXPECT_EQ(pictureSwapBoardFromJson(toJson(dealt4())), dealt4());

    // Replaces one field of an otherwise accepted board, so a refusal can be traced to that field.
    auto with = [](PictureSwapBoard b, const char* key, nlohmann::json v) {
        nlohmann::json j = toJson(b);
        j[key] = std::move(v);
        return j;
    };
    const nlohmann::json refused[] = {
        with(played, "picture", 12),
        with(played, "size", 3),
        with(played, "size", 8),
        with(played, "looks", 4),
        with(played, "cells", upTo(15)),
        with(played, "cells", std::vector<int>(16, 0)),
        with(played, "cells", upTo(16)),        // solved: nothing left to play
        with(played, "pending", {1, 2}),        // play leaves at most one
        with(played, "pending", {16}),
        with(dealt4(), "pending", {0, 1}),      // before play every piece is pending
        with(dealt4(), "cells", played.cellOf), // before play every piece is at home
        with(played, "started", "yes"),
    };
    for (const auto& j : refused) {
        SCOPED_TRACE(j.dump());
        EXPECT_FALSE(pictureSwapBoardFromJson(j));
    }
}

TEST(PictureSwapSession, OnlyAPictureThatIsUnlockedComesBack) {
    kel::test::TempDir dir("picture-session");
    kel::test::TestEngine te(1080, 1920, dir.path);
    // The model is static, so progress loaded earlier in the process would otherwise carry over
    // into the first check.
    GameModel::reset();
    nlohmann::json board = toJson(playedPictureSwapBoard(dealt4()));  // picture 1
    board["count"] = {{"moves", 0}, {"seconds", 0}, {"running", false}};
    EXPECT_NE(checkPictureSwapSession(*te.engine, board), "") << "no progress file: picture 0 only";
    EXPECT_FALSE(GameModel::userData());

    // The file starts with a UTF-8 byte order mark, which loading has to tolerate. Level 2 is
    // enough to open picture 1.
    kel::test::writeBytes(dir.path + "/Kelvoro/image_puzzle_data.json", "\xEF\xBB\xBF{\"imgage_puzzle_level\":2}");
    EXPECT_EQ(checkPictureSwapSession(*te.engine, board), "");
    EXPECT_EQ(GameModel::image_puzzle_grid_size(), 4);
    EXPECT_EQ(GameModel::image_puzzle_selected_image_index(), 1);
    ASSERT_TRUE(GameModel::userData());
    EXPECT_EQ(GameModel::userData()->imgage_puzzle_level(), 2);
}

}  // namespace
