#include "dragpuzzle/pyramid_deal.h"

#include <array>
#include <map>
#include <utility>

#include "platform/engine/random_source.h"

namespace {

// A type drawn with a chance in proportion to its count, leaving out `except` while
// another type is left.
int weightedType(const std::map<int, int>& counts, int except, kel::Prng& rng) {
    const auto drawn = [&, alone = counts.size() == 1](int type) { return alone || type != except; };
    int total = 0;
    for (const auto& [type, count] : counts)
        if (drawn(type)) total += count;
    int at = rng.range(0, total);
    int last = counts.rbegin()->first;
    for (const auto& [type, count] : counts) {
        if (!drawn(type)) continue;
        if (at < count) return type;
        at -= count;
        last = type;
    }
    return last;
}

bool chance(double p, kel::Prng& rng) { return rng.range(0, 1 << 20) < static_cast<int>(p * (1 << 20)); }

// The types of one pyramid's threes in the order in which the hidden game takes them.
std::vector<int> threesInOrder(const LevelPlan& plan, kel::Prng& rng) {
    std::map<int, int> left;  // threes of each type still to place
    for (std::size_t i = 0; i < plan.itemTypes.size(); i += 3) ++left[plan.itemTypes[i]];
    std::vector<int> order;
    int type = -1;
    while (!left.empty()) {
        if (!(left.count(type) && chance(kSameTypeAgain, rng))) type = weightedType(left, type, rng);
        if (--left[type] == 0) left.erase(type);
        order.push_back(type);
    }
    return order;
}

}  // namespace

PyramidDeal dealPyramids(int level, const LevelPlan& plan, std::uint32_t seed) {
    kel::Prng rng(seed);
    std::array<std::vector<int>, kPyramidCount> types;
    std::vector<ItemPlace> schedule;
    schedule.reserve(kPyramidCount * plan.itemTypes.size());
    for (std::size_t p = 0; p < kPyramidCount; ++p) {
        std::vector<int> inGame;  // the pyramid's items in the order of the hidden game
        for (int type : threesInOrder(plan, rng)) inGame.insert(inGame.end(), 3, type);
        // Row by row, the game's items go round the ring in a random order.
        types[p].resize(inGame.size());
        std::size_t start = 0;
        for (std::size_t r = 0; r < plan.rowSizes.size(); ++r) {
            const int n = plan.rowSizes[r];
            std::vector<int> seat(static_cast<std::size_t>(n));
            for (int k = 0; k < n; ++k) seat[static_cast<std::size_t>(k)] = k;
            for (int k = n - 1; k > 0; --k) std::swap(seat[static_cast<std::size_t>(k)], seat[static_cast<std::size_t>(rng.range(0, k + 1))]);
            for (int k = 0; k < n; ++k) {
                const int ring = seat[static_cast<std::size_t>(k)];
                types[p][start + static_cast<std::size_t>(ring)] = inGame[start + static_cast<std::size_t>(k)];
                schedule.push_back({static_cast<int>(p), static_cast<int>(r), ring});
            }
            start += static_cast<std::size_t>(n);
        }
    }
    return {freshBoard(level, plan.rowSizes, types), std::move(schedule)};
}
