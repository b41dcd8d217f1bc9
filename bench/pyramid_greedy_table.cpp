// pyramid_greedy_table [LEVEL...]: how often a greedy player wins the pyramid deals,
// level by level (all levels the game builds when none is given). For each level it
// deals 100 boards (seeds 1 to 100) and plays each 10 times. The player sees only what
// the screen shows: it takes an item of the type at the end of the line when one is in
// a top row (which completes a three when the line ends in two of them), and any item
// of a top row otherwise, each choice at random among the equal ones.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "dragpuzzle/level_plan.h"
#include "dragpuzzle/pyramid_deal.h"
#include "platform/engine/random_source.h"

namespace {

constexpr int kSeeds = 100, kPlays = 10;

bool greedyWins(PyramidBoard board, kel::Prng& rng) {
    while (!isWon(board) && !isLost(board)) {
        const std::vector<ItemPlace> inReach = touchableItems(board);
        const int last = board.line.empty() ? -1 : itemAt(board, board.line.back()).type;
        std::vector<ItemPlace> matching;
        for (const ItemPlace& place : inReach)
            if (itemAt(board, place).type == last) matching.push_back(place);
        const auto& from = matching.empty() ? inReach : matching;
        pick(board, from[static_cast<std::size_t>(rng.range(0, static_cast<int>(from.size())))]);
    }
    return isWon(board);
}

double greedyRate(int level) {
    const LevelPlan plan = planLevel(level, kItemTemplateCount);
    int wins = 0;
    for (int seed = 1; seed <= kSeeds; ++seed) {
        const PyramidBoard board = dealPyramids(level, plan, static_cast<std::uint32_t>(seed)).board;
        kel::Prng rng(static_cast<std::uint32_t>(seed));
        for (int play = 0; play < kPlays; ++play) wins += greedyWins(board, rng);
    }
    return 100.0 * wins / (kSeeds * kPlays);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> levels;
    for (int i = 1; i < argc; ++i) levels.push_back(std::atoi(argv[i]));
    if (levels.empty())
        for (int level = 1; level <= kMaxBuiltLevel; ++level) levels.push_back(level);
    std::vector<double> rates(levels.size());
    std::vector<std::thread> workers;
    const unsigned count = std::max(1u, std::thread::hardware_concurrency());
    for (unsigned w = 0; w < count; ++w)
        workers.emplace_back([&, w] {
            for (std::size_t i = w; i < levels.size(); i += count) rates[i] = greedyRate(levels[i]);
        });
    for (auto& worker : workers) worker.join();
    std::printf("| level | items | greedy player wins |\n|---|---|---|\n");
    for (std::size_t i = 0; i < levels.size(); ++i)
        std::printf("| %d | %lld | %.1f %% |\n", levels[i], static_cast<long long>(4 * itemsPerPyramid(levels[i])), rates[i]);
}
