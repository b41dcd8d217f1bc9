#pragma once
#include <cstddef>
#include <optional>
#include <vector>

#include "dragpuzzle/pyramid_board.h"

// An exact search for a winning game: depth first over the board's rules, trying the
// picks that make or grow a run on the line first, and never looking at a position
// twice (two items of one type in one active row count as the same pick). Returns the
// picks of a won game, or nothing when there is none or the search looked at more than
// `maxPositions` positions.
std::optional<std::vector<ItemPlace>> solvePyramids(const PyramidBoard& board, std::size_t maxPositions = 2'000'000);
