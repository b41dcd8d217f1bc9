#pragma once
#include <vector>

// What every pyramid of a level is built from.
struct LevelPlan {
    std::vector<int> rowSizes;   // from the top row down
    std::vector<int> itemTypes;  // one pyramid's collection, in groups of three equal types
};

// The plan of a level: 3 + 6 + … + 3·level items per pyramid, in rows of 3, 4, 5, …
// (at most 7, the last row what is left), of the types 0 … min(level, templates − 1)
// in groups of three, again from 0 when they run out. Empty for a level of 0 or less.
LevelPlan planLevel(int level, int templateCount);

// Index of the first of three neighbours with equal types, or −1 when there are none.
int findRunOfThree(const std::vector<int>& types);
