/*
 * Turns a sliding board into the JSON the session keeps and back, refusing anything that is not
 * whole. Grid, dealt order and touched cell lie side by side in one object, so each parser is
 * handed that same object. The session check reads through this parser before it sets the size.
 */
#include "puzzle15/puzzle15_session.h"

#include <nlohmann/json.hpp>

#include "core/game_model.h"
#include "core/session_json.h"

nlohmann::json toJson(const Puzzle15Saved& saved) {
    nlohmann::json out = toJson(saved.grid);
    out["dealt"] = saved.dealt.cells;
    out["selected"] = {saved.selectedColumn, saved.selectedRow};
    return out;
}

std::optional<Puzzle15Saved> puzzle15SavedFromJson(const nlohmann::json& json) {
    auto grid = slidingGridFromJson(json, kPuzzle15MinSize, kPuzzle15MaxSize);
    if (!grid) return std::nullopt;
    const int n = grid->size;
    auto dealt = intsMember(json, "dealt");
    // For size 3, dealt must hold 0 to 8 once each with the 0 last.
    if (!dealt || !isPermutationFrom(*dealt, 0, n * n) || dealt->back() != 0) return std::nullopt;
    const auto selected = cellOrNoneFromJson(json, "selected", n);
    if (!selected) return std::nullopt;
    return Puzzle15Saved{std::move(*grid), gridOf(n, std::move(*dealt)), selected->first, selected->second};
}

std::string checkPuzzle15Session(kel::Engine&, const nlohmann::json& board) {
    const auto saved = puzzle15SavedFromJson(board);
    if (!saved || !playCountFromJson(board)) return "its sliding board is not a whole 3×3 to 6×6 board";
    GameModel::tiles_number(saved->grid.size);
    return {};
}
