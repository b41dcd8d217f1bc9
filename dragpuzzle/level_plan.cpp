/*
 * Works out, by arithmetic alone, how many items a pyramid has, how they are laid into rows and
 * grouped by type, and finds three equal neighbours.
 */
#include "dragpuzzle/level_plan.h"

#include <algorithm>

std::int64_t itemsPerPyramid(int level) {
    const std::int64_t l = level;
    return l > 0 ? l * (l + 1) / 2 * 3 : 0;
}

LevelPlan planLevel(int level, int templateCount) {
    LevelPlan plan;
    // Capped before the count is narrowed to int: level 35 gives 1,890.
    level = std::min(level, kMaxBuiltLevel);
    const int items = static_cast<int>(itemsPerPyramid(level));
    if (items == 0 || templateCount <= 0) return plan;
    const int highest = level < templateCount ? level : templateCount - 1;
    int type = 0, counter = 1;
    for (int i = 0; i < items; ++i) {
        plan.itemTypes.push_back(type);
        if (++counter == 4) {
            counter = 1;
            type = type >= highest ? 0 : type + 1;
        }
    }
    // Level 4 has 30 items: rows of 3, 4, 5, 6, 7 and a last 5; total then reaches 32, which also
    // ends the loop.
    int total = 0, size = 3;
    while (total < items) {
        const int row = std::min(size, items - total);
        plan.rowSizes.push_back(row);
        total += size;
        size = std::min(row + 1, 7);
    }
    return plan;
}

int findRunOfThree(const std::vector<int>& types) {
    int run = 1;
    for (std::size_t i = 1; i < types.size(); ++i) {
        run = types[i] == types[i - 1] ? run + 1 : 1;
        if (run == 3) return static_cast<int>(i) - 2;
    }
    return -1;
}
