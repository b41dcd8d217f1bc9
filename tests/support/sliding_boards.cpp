/*
 * Reads, rearranges and checks sliding boards for tests. A tile's number is held both in the
 * board's grid and by the tile object in the matching cell, so rearranging goes through
 * exchangeCells, which changes both together. arrangeBoard builds whole layouts from such
 * exchanges, taking orders like those of solvedOrder and oneSlideFromWin.
 */
#include "tests/support/sliding_boards.h"

#include <utility>

#include <gtest/gtest.h>

#include "platform/engine/engine.h"

namespace kel::test {

int numAt(const SlidingBoard& board, Cell c) { return board.tileAt(c.column, c.row).getNum(); }

std::vector<int> readingOrder(const SlidingBoard& board) {
    std::vector<int> nums;
    for (int r = 0; r < board.rows; ++r)
        for (int c = 0; c < board.columns; ++c) nums.push_back(numAt(board, {c, r}));
    return nums;
}

void exchangeCells(SlidingBoard& board, Cell a, Cell b) {
    const int n = board.grid.size;
    // The grid is one flat array, row by row: on a board of size 4, column 1 of row 2 is index 9.
    std::swap(board.grid.cells[static_cast<std::size_t>(a.row * n + a.column)],
              board.grid.cells[static_cast<std::size_t>(b.row * n + b.column)]);
    SceneObject*& pa = board.cell(a.column, a.row);
    SceneObject*& pb = board.cell(b.column, b.row);
    // Both places are read before the swap. The references name the board's slots, so afterwards
    // pa is the object that came from b, and it needs a's place and grid values.
    const Vec3 placeA = pa->position(), placeB = pb->position();
    std::swap(pa, pb);
    pa->setPosition(placeA);
    pb->setPosition(placeB);
    pa->get<SlidingTile>()->setGridValues(a.column, a.row);
    pb->get<SlidingTile>()->setGridValues(b.column, b.row);
}

void arrangeBoard(SlidingBoard& board, const std::vector<int>& nums) {
    const int n = board.columns;
    auto cellOf = [n](int k) { return Cell{k % n, k / n}; };
    // Works like a selection sort: cells before k are settled, so the search starts at k and never
    // disturbs them. The board must be square and nums must hold at least n·n entries; a number
    // not found leaves cell k as it is.
    for (int k = 0; k < n * n; ++k)
        for (int q = k; q < n * n; ++q)
            if (numAt(board, cellOf(q)) == nums[static_cast<std::size_t>(k)]) {
                if (q != k) exchangeCells(board, cellOf(k), cellOf(q));
                break;
            }
}

std::vector<int> solvedOrder(int n) {
    std::vector<int> nums;
    for (int k = 1; k < n * n; ++k) nums.push_back(k);
    nums.push_back(0);
    return nums;
}

std::vector<int> oneSlideFromWin(int n) {
    std::vector<int> nums = solvedOrder(n);
    // For n = 3 the order ends 7, 0, 8. There must be two entries to swap, so n has to be at least
    // 2.
    std::swap(nums[nums.size() - 1], nums[nums.size() - 2]);
    return nums;
}

int framesUntilArrival(TestEngine& te, const SlidingBoard& board, int limit) {
    int k = 0;
    // A result equal to the limit can mean that the slide was still running; 0 means that none was
    // running at the start.
    while (board.allow_to_move && k < limit) {
        te.frame();
        ++k;
    }
    return k;
}

std::vector<int> expectDealtBoard(const SlidingBoard& board, int n, float tile, const std::string& tileTag) {
    std::vector<int> nums;
    EXPECT_EQ(board.columns, n);
    EXPECT_EQ(board.rows, n);
    // EXPECT_EQ lets the function go on after a failure, so a board of the wrong size must leave
    // here before cells are looked up by n.
    if (board.columns != n || board.rows != n) return nums;
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            SCOPED_TRACE(testing::Message() << "cell " << c << "," << r);
            const SceneObject& cell = *board.cell(c, r);
            const auto* script = cell.get<SlidingTile>();
            const bool last = c == n - 1 && r == n - 1;
            EXPECT_EQ(cell.tag(), last ? "Empty" : tileTag);
            EXPECT_EQ(script->getColumn(), c);
            EXPECT_EQ(script->getRow(), r);
            if (last)
                EXPECT_EQ(script->getNum(), 0);
            else
                nums.push_back(script->getNum());
            const Bounds b = *cell.get<SpriteRenderer>()->bounds();
            EXPECT_NEAR(b.width(), tile, 1e-5);
            EXPECT_NEAR(b.height(), tile, 1e-5);
            // Columns count from the middle: with n = 4 and tile 1.2, column 0 lies at -1.8 and
            // column 3 at 1.8. For y the sign is turned, as row 0 is at the top.
            EXPECT_NEAR(cell.position().x, tile * (c - (n - 1) / 2.0f), 1e-4);
            EXPECT_NEAR(cell.position().y, tile * ((n - 1) / 2.0f - r), 1e-4);
        }
    return nums;
}

}  // namespace kel::test
