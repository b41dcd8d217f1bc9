#pragma once
#include <string>
#include <vector>

#include "core/sliding_board.h"
#include "tests/support/test_engine.h"

namespace kel::test {

struct Cell {
    int column, row;
};

// The number on the tile in a cell (0 for the empty cell).
int numAt(const SlidingBoard& board, Cell c);
// The numbers of the board in reading order.
std::vector<int> readingOrder(const SlidingBoard& board);
// Exchanges the contents of two cells: value, objects, places and grid values.
void exchangeCells(SlidingBoard& board, Cell a, Cell b);
// Lays the board out in reading order (0 is the empty cell) by exchanging cells.
void arrangeBoard(SlidingBoard& board, const std::vector<int>& nums);
// 1 … n·n − 1 in reading order, then the empty cell.
std::vector<int> solvedOrder(int n);
// Solved but for the last tile, which stands right of the empty cell.
std::vector<int> oneSlideFromWin(int n);
// Checks the board as dealt: n × n cells that know their column and row, tiles tagged
// `tileTag` and the empty cell last, each `tile` units square, on a grid centred on
// the origin. Returns the tile numbers in reading order, the empty cell left out.
std::vector<int> expectDealtBoard(const SlidingBoard& board, int n, float tile, const std::string& tileTag);
// Runs frames until the running slide has arrived (at most `limit`); returns how many ran.
int framesUntilArrival(TestEngine& te, const SlidingBoard& board, int limit = 60);

}  // namespace kel::test
