/*
 * Checks a dealt board from three sides: its layout against the level's plan, the schedule that
 * comes with the deal, and a search that sees the board alone. The deals come from a level and a
 * seed through deal(), and wins() replays picks on its own copy of a board, so the caller's board
 * stays as it was. The last test turns the search round and gives it boards that cannot be won.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "dragpuzzle/level_plan.h"
#include "dragpuzzle/pyramid_deal.h"
#include "tests/dragpuzzle/pyramid_solver.h"

namespace {

PyramidDeal deal(int level, std::uint32_t seed) { return dealPyramids(level, planLevel(level, kItemTemplateCount), seed); }

// Goes row by row and place by place, so two pyramids of the same shape give equal lists only when
// every place holds the same type.
std::vector<int> readingOrder(const PyramidRows& pyramid) {
    std::vector<int> types;
    for (const auto& row : pyramid.rows)
        for (const BoardItem& item : row) types.push_back(item.type);
    return types;
}

// Plays the picks on the board by its rules; true when every pick was allowed and the board is won.
bool wins(PyramidBoard board, const std::vector<ItemPlace>& picks) {
    for (const ItemPlace& place : picks)
        if (!pick(board, place)) return false;
    return isWon(board);
}

TEST(PyramidDeal, EveryPyramidHoldsThePlanInItsOwnOrder) {
    for (int level : {1, 2, 5, 13, kMaxBuiltLevel}) {
        SCOPED_TRACE(level);
        const LevelPlan plan = planLevel(level, kItemTemplateCount);
        std::vector<int> collection = plan.itemTypes;
        std::sort(collection.begin(), collection.end());
        const PyramidBoard board = deal(level, 7).board;
        EXPECT_EQ(board.level, level);
        ASSERT_EQ(board.pyramids.size(), 4u);
        std::set<std::vector<int>> orders;
        for (const PyramidRows& pyramid : board.pyramids) {
            // An ASSERT, because the loop below uses the same index into plan.rowSizes.
            ASSERT_EQ(pyramid.rows.size(), plan.rowSizes.size());
            for (std::size_t r = 0; r < pyramid.rows.size(); ++r) EXPECT_EQ(static_cast<int>(pyramid.rows[r].size()), plan.rowSizes[r]);
            std::vector<int> types = readingOrder(pyramid);
            // Must come before the sort: once sorted, the four lists are equal and the set would
            // hold just one.
            orders.insert(types);
            std::sort(types.begin(), types.end());
            EXPECT_EQ(types, collection);
            EXPECT_EQ(pyramid.activeRow, 0);
        }
        if (level > 1) {
            EXPECT_EQ(orders.size(), 4u) << "each pyramid in its own order";
        }
        EXPECT_TRUE(board.line.empty());
    }
}

TEST(PyramidDeal, TheSameSeedDealsTheSameBoard) {
    EXPECT_EQ(deal(10, 42).board, deal(10, 42).board);
    EXPECT_NE(deal(10, 42).board, deal(10, 43).board);
    // Level 0 still deals its four pyramids, but without rows.
    EXPECT_EQ(deal(0, 1).board.pyramids.size(), 4u);
    EXPECT_TRUE(deal(0, 1).board.pyramids[0].rows.empty());
}

TEST(PyramidDeal, TheHiddenGameWinsTheBoard) {
    for (int level = 1; level <= kMaxBuiltLevel; ++level) {
        SCOPED_TRACE(level);
        for (std::uint32_t seed : {1u, 2u, 3u}) {
            const PyramidDeal d = deal(level, seed);
            // The schedule has one pick for each item of the four pyramids.
            EXPECT_EQ(d.schedule.size(), 4 * static_cast<std::size_t>(itemsPerPyramid(level)));
            EXPECT_TRUE(wins(d.board, d.schedule)) << "seed " << seed;
        }
    }
}

// The search over the rules alone, blind to how the deal was made.
TEST(PyramidDeal, EveryDealHasAWinningGame) {
    for (int level = 1; level <= kMaxBuiltLevel; ++level) {
        SCOPED_TRACE(level);
        // Twenty seeds a level, none of them among those of the test above.
        for (std::uint32_t seed = 100; seed < 120; ++seed) {
            const PyramidBoard board = deal(level, seed).board;
            const auto picks = solvePyramids(board);
            // Stops the test here, since the next line dereferences the result.
            ASSERT_TRUE(picks) << "seed " << seed;
            EXPECT_TRUE(wins(board, *picks)) << "seed " << seed;
        }
    }
}

TEST(PyramidSolver, FindsNoGameWhereThereIsNone) {
    // Seven items on the line without three equal neighbours: lost.
    const std::vector<int> spread = {0, 1, 2, 0, 1, 2, 0, 1, 2};
    PyramidBoard lost = freshBoard(2, planLevel(2, kItemTemplateCount).rowSizes, {spread, spread, spread, spread});
    for (ItemPlace place : {ItemPlace{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {1, 0, 0}, {1, 0, 1}, {1, 0, 2}, {2, 0, 0}})
        ASSERT_TRUE(pick(lost, place));
    ASSERT_TRUE(isLost(lost));
    EXPECT_FALSE(solvePyramids(lost));

    // Eight items of eight types fill the line whatever the order.
    const PyramidBoard hopeless = freshBoard(1, {2}, {std::vector<int>{0, 1}, {2, 3}, {4, 5}, {6, 7}});
    // Each type occurs once, so no run of three can clear: the seventh pick fills the line with
    // one item still in its row.
    EXPECT_FALSE(solvePyramids(hopeless));
}

}  // namespace
