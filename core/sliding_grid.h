#pragma once
#include <optional>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

// A sliding board as a value: size × size cells in reading order (row 0 at the top,
// each row from the left), each holding its tile's number; 0 is the empty cell.
struct SlidingGrid {
    int size = 0;
    std::vector<int> cells;

    int at(int column, int row) const { return cells[static_cast<std::size_t>(row * size + column)]; }
    friend bool operator==(const SlidingGrid&, const SlidingGrid&) = default;
};

enum class SlideDirection { Top, Bottom, Left, Right };

// A tile's slide from its cell into the empty neighbour.
struct Slide {
    int column = 0, row = 0;      // the tile's cell
    int toColumn = 0, toRow = 0;  // the empty cell
    SlideDirection direction = SlideDirection::Top;
    friend bool operator==(const Slide&, const Slide&) = default;
};

// The grid of `cells` (reading order, 0 the empty cell) on a side of `size`.
SlidingGrid gridOf(int size, std::vector<int> cells);
// 1 … N − 1 in reading order with the empty cell last.
SlidingGrid solvedGrid(int size);
// The slide of the tile in (column, row): towards the first empty neighbour of top,
// bottom, left and right. None for a cell off the grid or without an empty neighbour.
std::optional<Slide> slideOf(const SlidingGrid& grid, int column, int row);
// The grid once the slide is done: the tile stands in the empty cell and the empty
// cell where the tile was.
SlidingGrid slid(SlidingGrid grid, const Slide& slide);
// Tiles 1 … N − 1 in reading order (the last cell is not compared).
bool isSolved(const SlidingGrid& grid);
// Exchanges the cells that hold the two numbers.
void exchangeNumbers(SlidingGrid& grid, int a, int b);
const char* directionName(SlideDirection direction);

// {"size":n,"cells":[...]}.
nlohmann::json toJson(const SlidingGrid& grid);
// The grid that `json` holds when it is one: a size in [minSize, maxSize] and every
// number 0 … N − 1 in its cells once. None otherwise.
std::optional<SlidingGrid> slidingGridFromJson(const nlohmann::json& json, int minSize, int maxSize);
// A cell [column, row] of a grid of `size` under `key`, or [-1, -1] for none.
std::optional<std::pair<int, int>> cellOrNoneFromJson(const nlohmann::json& json, const char* key, int size);
// Whether `values` holds every number from..from + count − 1 once.
bool isPermutationFrom(const std::vector<int>& values, int from, int count);
