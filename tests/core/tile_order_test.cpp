#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <numeric>
#include <utility>
#include <vector>

#include "core/tile_order.h"

namespace {

std::vector<int> iota(int count, int first = 1) {
    std::vector<int> v(static_cast<std::size_t>(count));
    std::iota(v.begin(), v.end(), first);
    return v;
}

TEST(IsOddPermutation, SmallArrangements) {
    const struct {
        std::vector<int> order;
        bool odd;
    } cases[] = {
        {{}, false},
        {{1}, false},
        {{1, 2, 3, 4}, false},
        {{2, 1}, true},
        {{1, 3, 2, 4}, true},           // one exchange
        {{4, 2, 3, 1}, true},           // one exchange, far apart
        {{2, 3, 1}, false},             // a 3-cycle
        {{2, 1, 4, 3}, false},          // two exchanges
        {{2, 3, 4, 1}, true},           // a 4-cycle
        {{5, 4, 3, 2, 1}, false},       // reversal of five: two exchanges
        {{6, 5, 4, 3, 2, 1}, true},     // reversal of six: three exchanges
        {{30, 10, 20}, false},          // values need not be 1 … n
        {{10, 30, 20}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.order));
        EXPECT_EQ(isOddPermutation(c.order), c.odd);
    }
}

// The keys a generator with this seed hands out, in the order keyedRandomOrder draws them.
std::vector<int> keysFor(std::uint32_t seed, std::size_t count) {
    kel::Prng generator(seed);
    std::vector<int> keys(count);
    for (int& k : keys) k = generator.next();
    return keys;
}

TEST(KeyedRandomOrder, SortsTheItemsByTheirDrawnKeys) {
    const std::vector<int> items = {7, 3, 3, 9, 1, 12, 5, 8, 0, 4};
    for (std::uint32_t seed : {1u, 2u, 77u, 123456u}) {
        SCOPED_TRACE(seed);
        const std::vector<int> keys = keysFor(seed, items.size());
        std::vector<std::size_t> index(items.size());
        std::iota(index.begin(), index.end(), 0);
        std::stable_sort(index.begin(), index.end(), [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
        std::vector<int> expected;
        for (std::size_t i : index) expected.push_back(items[i]);

        kel::Prng generator(seed);
        EXPECT_EQ(keyedRandomOrder(items, generator), expected);
    }
}

TEST(KeyedRandomOrder, ItemsWithEqualKeysKeepTheirListOrder) {
    // Enough items that some keys repeat; items are their own list positions, so
    // within a run of equal keys they must come out increasing.
    constexpr std::uint32_t seed = 5;
    const std::vector<int> items = iota(200000, 0);
    const std::vector<int> keys = keysFor(seed, items.size());
    std::map<int, std::vector<int>> byKey;  // key → items drawing it, in list order
    for (std::size_t i = 0; i < items.size(); ++i) byKey[keys[i]].push_back(items[i]);
    const auto repeated = std::count_if(byKey.begin(), byKey.end(), [](const auto& kv) { return kv.second.size() > 1; });
    ASSERT_GT(repeated, 0) << "the fixture must contain equal keys";

    kel::Prng generator(seed);
    const std::vector<int> out = keyedRandomOrder(items, generator);
    std::vector<int> expected;
    for (const auto& [key, group] : byKey) expected.insert(expected.end(), group.begin(), group.end());
    EXPECT_EQ(out, expected);
}

TEST(SolvableTileOrder, EveryBoardSizeGetsAnEvenShuffleOfAllTiles) {
    for (int n = 3; n <= 6; ++n) {
        const int count = n * n - 1;
        int swapped = 0;
        std::map<int, int> firstTiles;
        for (std::uint32_t seed = 1; seed <= 500; ++seed) {
            SCOPED_TRACE(testing::Message() << "board " << n << ", seed " << seed);
            kel::Prng generator(seed);
            const std::vector<int> order = solvableTileOrder(count, generator);

            std::vector<int> sorted = order;
            std::sort(sorted.begin(), sorted.end());
            ASSERT_EQ(sorted, iota(count));
            ASSERT_FALSE(isOddPermutation(order));

            // The shuffle itself, with the first two changed over only where it was odd.
            kel::Prng same(seed);
            std::vector<int> plain = keyedRandomOrder(iota(count), same);
            if (isOddPermutation(plain)) {
                std::swap(plain[0], plain[1]);
                ++swapped;
            }
            ASSERT_EQ(order, plain);
            ++firstTiles[order[0]];
        }
        // Both parities came up, and the shuffle really moves tiles around.
        EXPECT_GT(swapped, 100) << "board " << n;
        EXPECT_LT(swapped, 400) << "board " << n;
        EXPECT_EQ(static_cast<int>(firstTiles.size()), count) << "board " << n;
    }
}

TEST(SolvableTileOrder, TinyAndEmptyCounts) {
    kel::Prng generator(3);
    EXPECT_TRUE(solvableTileOrder(0, generator).empty());
    EXPECT_TRUE(solvableTileOrder(-2, generator).empty());
    EXPECT_EQ(solvableTileOrder(1, generator), std::vector<int>{1});
    // Two tiles have only one even order.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(solvableTileOrder(2, generator), (std::vector<int>{1, 2}));
}

}  // namespace
