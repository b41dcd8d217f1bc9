#pragma once
#include <cstdint>
#include <vector>

#include "dragpuzzle/level_plan.h"
#include "dragpuzzle/pyramid_board.h"

// A deal and the winning game it was laid out from.
struct PyramidDeal {
    PyramidBoard board;
    std::vector<ItemPlace> schedule;  // every item once; taken in this order, the board is won
};

// How often a pyramid's next three has the type of the three before it, in the hidden
// game. The higher, the longer the runs of one type a player finds in a row, and the
// more often a pick has its partners in sight.
inline constexpr double kSameTypeAgain = 0.78;

// Deals the level's plan into the four pyramids so that the board can always be won.
// Each pyramid's items are laid out from a hidden game that takes its threes of equal
// items one after the other: the plan's threes in a random order in which a three has
// the type of the one before it with the chance kSameTypeAgain. The items go into the
// rows in that order, and each row is then turned around its ring at random. Taking the
// pyramids one after another in the order of the hidden game never leaves more than
// two items on the line, so the board is won. Every pyramid holds the plan's
// collection, each in its own order; the same seed gives the same deal.
PyramidDeal dealPyramids(int level, const LevelPlan& plan, std::uint32_t seed);
