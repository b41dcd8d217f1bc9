/*
 * Holds the rules of the sliding puzzle as plain functions on a grid value, with no scene objects
 * involved. A move is found by slideOf and carried out by slid, which takes the grid by value and
 * returns the changed one. The JSON readers at the end accept a saved grid only if its size is in
 * range and its cells hold each number once, which the move rules rely on.
 */
#include "core/sliding_grid.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "core/session_json.h"

SlidingGrid gridOf(int size, std::vector<int> cells) { return SlidingGrid{size, std::move(cells)}; }

SlidingGrid solvedGrid(int size) {
    SlidingGrid grid{size, std::vector<int>(static_cast<std::size_t>(size * size), 0)};
    // Size 3 fills indexes 0 to 7 with 1 to 8 and leaves index 8 at 0. Writing k + 1 < size also
    // avoids unsigned wrap-around on an empty grid.
    for (std::size_t k = 0; k + 1 < grid.cells.size(); ++k) grid.cells[k] = static_cast<int>(k) + 1;
    return grid;
}

std::optional<Slide> slideOf(const SlidingGrid& grid, int column, int row) {
    const int n = grid.size;
    if (column < 0 || row < 0 || column >= n || row >= n) return std::nullopt;
    const struct {
        int column, row;
        SlideDirection direction;
    } targets[] = {{column, row - 1, SlideDirection::Top},
                   {column, row + 1, SlideDirection::Bottom},
                   {column - 1, row, SlideDirection::Left},
                   {column + 1, row, SlideDirection::Right}};
    for (const auto& t : targets) {
        // The bounds must be tested before at, which would turn column -1 into a cell of the row
        // above: on size 4, (-1, 2) is index 7.
        if (t.column < 0 || t.row < 0 || t.column >= n || t.row >= n || grid.at(t.column, t.row) != 0) continue;
        return Slide{column, row, t.column, t.row, t.direction};
    }
    return std::nullopt;
}

// The slide must come from slideOf on this same grid, since its cells are not checked again here.
SlidingGrid slid(SlidingGrid grid, const Slide& s) {
    const auto from = static_cast<std::size_t>(s.row * grid.size + s.column);
    const auto to = static_cast<std::size_t>(s.toRow * grid.size + s.toColumn);
    std::swap(grid.cells[from], grid.cells[to]);
    return grid;
}

bool isSolved(const SlidingGrid& grid) {
    // With each number present once, 1 to N − 1 in place leaves only 0 for the last cell.
    for (std::size_t k = 0; k + 1 < grid.cells.size(); ++k)
        if (grid.cells[k] != static_cast<int>(k) + 1) return false;
    return true;
}

void exchangeNumbers(SlidingGrid& grid, int a, int b) {
    int* pa = nullptr;
    int* pb = nullptr;
    for (int& v : grid.cells) {
        if (v == a) pa = &v;
        else if (v == b) pb = &v;
    }
    // Swapped only after both are found, so a missing number, or a equal to b, changes nothing.
    if (pa && pb) std::swap(*pa, *pb);
}

const char* directionName(SlideDirection direction) {
    switch (direction) {
        case SlideDirection::Top: return "top";
        case SlideDirection::Bottom: return "bottom";
        case SlideDirection::Left: return "left";
        case SlideDirection::Right: return "right";
    }
    return "none";
}

nlohmann::json toJson(const SlidingGrid& grid) { return {{"size", grid.size}, {"cells", grid.cells}}; }

bool isPermutationFrom(const std::vector<int>& values, int from, int count) {
    if (static_cast<int>(values.size()) != count) return false;
    std::vector<bool> seen(static_cast<std::size_t>(count), false);
    for (int v : values) {
        // The range test comes first because it keeps the index into seen valid. With the right
        // count, no repeats means none is missing: from 0, {0, 2, 1, 3} passes and {0, 2, 2, 3}
        // fails at the second 2.
        if (v < from || v >= from + count || seen[static_cast<std::size_t>(v - from)]) return false;
        seen[static_cast<std::size_t>(v - from)] = true;
    }
    return true;
}

std::optional<SlidingGrid> slidingGridFromJson(const nlohmann::json& json, int minSize, int maxSize) {
    const auto size = intMember(json, "size", minSize, maxSize);
    if (!size) return std::nullopt;
    auto cells = intsMember(json, "cells");
    if (!cells || !isPermutationFrom(*cells, 0, *size * *size)) return std::nullopt;
    return SlidingGrid{*size, std::move(*cells)};
}

std::optional<std::pair<int, int>> cellOrNoneFromJson(const nlohmann::json& json, const char* key, int size) {
    const auto cell = intsMember(json, key);
    if (!cell || cell->size() != 2) return std::nullopt;
    const int c = (*cell)[0], r = (*cell)[1];
    // None chosen is a valid answer, distinct from the empty result for bad data; a half-set pair
    // such as [-1, 2] is refused.
    if (c == -1 && r == -1) return std::pair{c, r};
    if (c < 0 || r < 0 || c >= size || r >= size) return std::nullopt;
    return std::pair{c, r};
}
