#pragma once
#include <cstdint>
#include <vector>

// What every pyramid of a level is built from.
struct LevelPlan {
    std::vector<int> rowSizes;   // from the top row down
    std::vector<int> itemTypes;  // one pyramid's collection, in groups of three equal types
};

// The highest level a play scene is built for: a higher stored level plays this one
// (and is still what a win raises). Measured in the benchmarks: at level 35 (4 × 1,890
// items) an idle frame and a frame in which a touch begins stay under 170 µs, and the
// game stays far under 256 MB.
inline constexpr int kMaxBuiltLevel = 35;

// The item templates of the play scene: the types an item can have.
inline constexpr int kItemTemplateCount = 16;

// Items per pyramid at a level: 3·level·(level+1)/2, in 64 bits; 0 for a level below 1.
std::int64_t itemsPerPyramid(int level);

// The plan of a level, capped at kMaxBuiltLevel: 3 + 6 + … + 3·level items per pyramid,
// in rows of 3, 4, 5, … (at most 7, the last row what is left), of the types
// 0 … min(level, templates − 1) in groups of three, again from 0 when they run out.
// Empty for a level of 0 or less.
LevelPlan planLevel(int level, int templateCount);

// Index of the first of three neighbours with equal types, or −1 when there are none.
int findRunOfThree(const std::vector<int>& types);
