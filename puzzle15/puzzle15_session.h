#pragma once
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/sliding_grid.h"

namespace kel {
class Engine;
}

// A sliding board as the session keeps it: the value, the board as it was dealt (the
// order in which its tiles were made) and the cell last touched.
struct Puzzle15Saved {
    SlidingGrid grid;
    SlidingGrid dealt;
    int selectedColumn = -1;
    int selectedRow = -1;
};

inline constexpr int kPuzzle15MinSize = 3;
inline constexpr int kPuzzle15MaxSize = 6;

nlohmann::json toJson(const Puzzle15Saved& saved);
// The saved board in `json`, when it is a whole one of 3×3 to 6×6: both grids of one
// size, the dealt one with its empty cell last, the touched cell on the board or none.
std::optional<Puzzle15Saved> puzzle15SavedFromJson(const nlohmann::json& json);

// Lets a session open the sliding play scene: the board must be whole; the scene then
// gets its size through GameModel.tiles_number.
std::string checkPuzzle15Session(kel::Engine& engine, const nlohmann::json& board);
