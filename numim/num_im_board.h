#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/sliding_grid.h"

// The number-picture board as a value: the sliding grid, the animal it shows, whether
// play has been pressed, the looks at the picture left, and the order list whose
// neighbouring pairs play exchanges.
struct NumImBoard {
    SlidingGrid grid;
    int animal = 0;
    bool started = false;
    int looksLeft = 3;
    std::vector<int> order;
    friend bool operator==(const NumImBoard&, const NumImBoard&) = default;
};

inline constexpr int kNumImMinSize = 3;
inline constexpr int kNumImMaxSize = 6;
inline constexpr int kNumImAnimals = 9;
inline constexpr int kNumImLooks = 3;

// The board before play: solved, with its order list (a permutation of 1 … N − 1).
NumImBoard dealtNumImBoard(int size, int animal, std::vector<int> order);
// Play: the tiles of the order list exchanged along one cycle (see exchange_plan.h).
// A started board stays as it is.
NumImBoard playedNumImBoard(NumImBoard board);
// Whether a touched tile may slide (by slideOf): play has been pressed, and the board
// is not won.
bool acceptsSlides(const NumImBoard& board);
bool isWon(const NumImBoard& board);
// One look at the picture used, when one is left; none otherwise.
std::optional<NumImBoard> lookedAt(NumImBoard board);

// {"size","cells","animal","started","looks","order"}.
nlohmann::json toJson(const NumImBoard& board);
// The board in `json` when it is a whole one: 3×3 to 6×6, one of the nine animals,
// 0 … 3 looks, an order list of every tile, and a solved grid before play.
std::optional<NumImBoard> numImBoardFromJson(const nlohmann::json& json);
