#pragma once
#include <vector>

#include "platform/engine/random_source.h"

// The items in random order: each gets a key from the generator, then a stable sort
// by key (equal keys keep the list order).
std::vector<int> keyedRandomOrder(const std::vector<int>& items, kel::Prng& generator);

// Whether the arrangement needs an odd number of exchanges to reach sorted order.
bool isOddPermutation(const std::vector<int>& order);

// A shuffled list of the tiles 1 … count: keyed random order, and where that is an odd
// permutation the first two entries change places, so that a sliding board with its
// empty cell in the last corner can always be solved.
std::vector<int> solvableTileOrder(int count, kel::Prng& generator);
