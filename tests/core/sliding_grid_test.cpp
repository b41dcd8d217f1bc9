#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/sliding_grid.h"

namespace {

using Dir = SlideDirection;

// Cells in reading order; 0 is the empty cell.
SlidingGrid grid3(std::vector<int> cells) { return gridOf(3, std::move(cells)); }

struct SlideCase {
    const char* what;
    std::vector<int> cells;
    int column, row;
    std::optional<Slide> slide;
    std::vector<int> after;  // the cells once the slide is done (when there is one)
};

TEST(SlidingGridRules, ATouchedTileSlidesIntoItsEmptyNeighbourOrNowhere) {
    const std::vector<int> centre = {1, 2, 3, 4, 0, 5, 6, 7, 8};
    const SlideCase cases[] = {
        {"above the empty cell", centre, 1, 0, Slide{1, 0, 1, 1, Dir::Bottom}, {1, 0, 3, 4, 2, 5, 6, 7, 8}},
        {"below it", centre, 1, 2, Slide{1, 2, 1, 1, Dir::Top}, {1, 2, 3, 4, 7, 5, 6, 0, 8}},
        {"left of it", centre, 0, 1, Slide{0, 1, 1, 1, Dir::Right}, {1, 2, 3, 0, 4, 5, 6, 7, 8}},
        {"right of it", centre, 2, 1, Slide{2, 1, 1, 1, Dir::Left}, {1, 2, 3, 4, 5, 0, 6, 7, 8}},
        {"a corner, diagonal to it", centre, 0, 0, std::nullopt, {}},
        {"the empty cell itself", centre, 1, 1, std::nullopt, {}},
        {"off the board", centre, 3, 1, std::nullopt, {}},
        {"off the board, negative", centre, -1, 1, std::nullopt, {}},
        {"no wrap from the right edge to the next row", {1, 2, 3, 0, 4, 5, 6, 7, 8}, 2, 0, std::nullopt, {}},
        {"empty cell last: the tile left of it", {1, 2, 3, 4, 5, 6, 7, 8, 0}, 1, 2, Slide{1, 2, 2, 2, Dir::Right},
         {1, 2, 3, 4, 5, 6, 7, 0, 8}},
        {"empty cell last: the tile above it", {1, 2, 3, 4, 5, 6, 7, 8, 0}, 2, 1, Slide{2, 1, 2, 2, Dir::Bottom},
         {1, 2, 3, 4, 5, 0, 7, 8, 6}},
    };
    for (const SlideCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<Slide> slide = slideOf(grid3(c.cells), c.column, c.row);
        EXPECT_EQ(slide, c.slide);
        if (slide) {
            EXPECT_EQ(slid(grid3(c.cells), *slide).cells, c.after);
        }
    }
}

TEST(SlidingGridRules, NeighboursAreTriedTopBottomLeftRight) {
    // Only one cell is ever empty, so the order shows in the direction's name only:
    // each neighbour of the empty cell gets the one direction that reaches it.
    EXPECT_STREQ(directionName(slideOf(grid3({1, 2, 3, 4, 0, 5, 6, 7, 8}), 1, 2)->direction), "top");
    EXPECT_STREQ(directionName(slideOf(grid3({1, 2, 3, 4, 0, 5, 6, 7, 8}), 1, 0)->direction), "bottom");
}

TEST(SlidingGridRules, SolvedMeansTilesInReadingOrderWithTheLastCellNotCompared) {
    EXPECT_TRUE(isSolved(solvedGrid(3)));
    EXPECT_TRUE(isSolved(solvedGrid(6)));
    EXPECT_FALSE(isSolved(grid3({1, 2, 3, 4, 5, 6, 7, 0, 8})));
    EXPECT_FALSE(isSolved(grid3({2, 1, 3, 4, 5, 6, 7, 8, 0})));
    // One slide from the win, then the slide: solved.
    const SlidingGrid before = grid3({1, 2, 3, 4, 5, 6, 7, 0, 8});
    EXPECT_TRUE(isSolved(slid(before, *slideOf(before, 2, 2))));
}

TEST(SlidingGridRules, ExchangingNumbersSwapsTheirCells) {
    SlidingGrid g = solvedGrid(3);
    exchangeNumbers(g, 1, 8);
    EXPECT_EQ(g.cells, (std::vector<int>{8, 2, 3, 4, 5, 6, 7, 1, 0}));
    exchangeNumbers(g, 4, 9);  // no tile 9: nothing changes
    EXPECT_EQ(g.cells, (std::vector<int>{8, 2, 3, 4, 5, 6, 7, 1, 0}));
}

TEST(SlidingGridJson, AWholeGridComesBackAndAnythingElseIsRefused) {
    const SlidingGrid g = grid3({4, 1, 3, 0, 2, 5, 6, 7, 8});
    EXPECT_EQ(toJson(g).dump(), R"({"cells":[4,1,3,0,2,5,6,7,8],"size":3})");
    EXPECT_EQ(slidingGridFromJson(toJson(g), 3, 6), g);

    const char* refused[] = {
        R"({"size":3,"cells":[1,2,3,4,5,6,7,8]})",          // a cell short
        R"({"size":3,"cells":[1,2,3,4,5,6,7,8,8]})",        // a number twice, no empty cell
        R"({"size":3,"cells":[1,2,3,4,5,6,7,8,9]})",        // a number off the board
        R"({"size":3,"cells":[1,2,3,4,5,6,7,8,-1]})",       // negative
        R"({"size":3,"cells":[1,2,3,4,5,6,7,8,0.5]})",      // not an integer
        R"({"size":3,"cells":[1,2,3,4,5,6,7,8,"0"]})",      // a string
        R"({"size":2,"cells":[1,2,3,0]})",                  // too small
        R"({"size":7,"cells":[]})",                         // too large
        R"({"size":4294967299,"cells":[1,2,3,4,5,6,7,8,0]})",  // wraps round to 3 as an int
        R"({"size":"3","cells":[1,2,3,4,5,6,7,8,0]})",
        R"({"cells":[1,2,3,4,5,6,7,8,0]})",
        R"({"size":3,"cells":{"0":1}})",
        R"([3,[1,2,3,4,5,6,7,8,0]])",
    };
    for (const char* text : refused) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(slidingGridFromJson(nlohmann::json::parse(text), 3, 6));
    }
}

TEST(SlidingGridJson, ACellOrNoneIsOnTheBoardOrMinusOneTwice) {
    const auto read = [](const char* text) { return cellOrNoneFromJson(nlohmann::json::parse(text), "c", 3); };
    EXPECT_EQ(read(R"({"c":[2,1]})"), (std::pair{2, 1}));
    EXPECT_EQ(read(R"({"c":[-1,-1]})"), (std::pair{-1, -1}));
    for (const char* bad : {R"({"c":[-1,0]})", R"({"c":[3,0]})", R"({"c":[1]})", R"({"c":[1,2,3]})", R"({})"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(read(bad));
    }
}

}  // namespace
