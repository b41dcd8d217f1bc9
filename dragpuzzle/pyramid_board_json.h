#pragma once
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "dragpuzzle/pyramid_board.h"

// A pyramid board in JSON, compact enough for the highest level built:
//   {"level":3,
//    "pyramids":[{"rows":[[0,2,1],[3,0,1,2],…],"active_row":1,"picked":[0,3]},…],
//    "line":[[0,1,0],[0,1,3]]}
// Each pyramid's "rows" hold its types row by row, each row around its ring; the rows
// above "active_row" are taken, and "picked" lists the places taken in the active row.
// "line" holds the seats (pyramid, row, place) of the items on the line, slot by slot.
// An item in flight is written as landed.
nlohmann::json pyramidBoardToJson(const PyramidBoard& board);

// The board in `value`, or nothing, with the reason in `error`, when it is not one the
// game could have reached: a level below 1; other than four pyramids; rows, types or a
// collection that do not follow the level's plan; an active row or picked places out of
// range or inconsistent; a line longer than seven, naming an item twice, an item not
// taken, or three equal neighbours; or cleared items that are not whole threes.
std::optional<PyramidBoard> pyramidBoardFromJson(const nlohmann::json& value, std::string* error = nullptr);
