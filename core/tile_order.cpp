/*
 * Shuffles lists by random keys and corrects the shuffle's parity for sliding boards.
 * solvableTileOrder chains the other two functions: shuffle, test, then one exchange if needed.
 */
#include "core/tile_order.h"
#include "platform/engine/engine.h"

#include <algorithm>
#include <numeric>

std::vector<int> keyedRandomOrder(const std::vector<int>& items, kel::Prng& generator) {
    std::vector<std::pair<int, int>> keyed;
    keyed.reserve(items.size());
    for (int item : items) keyed.push_back({generator.next(), item});
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<int> out;
    out.reserve(items.size());
    for (const auto& [key, item] : keyed) out.push_back(item);
    return out;
}

// The entries must be distinct, as equal ones would share a target. For {2, 3, 1} the targets are
// 1, 2, 0: one cycle of length 3, two exchanges, so even. {2, 1, 3} has cycles of 2 and 1, one
// exchange, so odd.
bool isOddPermutation(const std::vector<int>& order) {
    // Parity from the cycles: a cycle of length L takes L − 1 exchanges.
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    std::vector<std::size_t> target(order.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        target[i] = static_cast<std::size_t>(std::lower_bound(sorted.begin(), sorted.end(), order[i]) - sorted.begin());
    std::vector<bool> seen(order.size(), false);
    std::size_t exchanges = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        std::size_t length = 0;
        for (std::size_t j = i; !seen[j]; j = target[j], ++length) seen[j] = true;
        if (length > 0) exchanges += length - 1;
    }
    return exchanges % 2 == 1;
}

std::vector<int> solvableTileOrder(int count, kel::Prng& generator) {
    std::vector<int> tiles(static_cast<std::size_t>(std::max(count, 0)));
    std::iota(tiles.begin(), tiles.end(), 1);
    std::vector<int> order = keyedRandomOrder(tiles, generator);
    // One exchange always flips the parity, so an odd order becomes even.
    if (order.size() >= 2 && isOddPermutation(order)) std::swap(order[0], order[1]);
    return order;
}
