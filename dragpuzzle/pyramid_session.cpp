/*
 * Checks a kept pyramid board and its level, returning a reason on refusal and an empty string on
 * success.
 */
#include "dragpuzzle/pyramid_session.h"

#include <nlohmann/json.hpp>

#include "core/game_model.h"
#include "core/progress_files.h"
#include "dragpuzzle/pyramid_board_json.h"

std::string checkPyramidSession(kel::Engine& engine, const nlohmann::json& board) {
    std::string error;
    const auto value = pyramidBoardFromJson(board, &error);
    if (!value) return "its pyramids are not a board the game could reach: " + error;
    if (value->level != peekProgressLevel(engine, ProgressFiles::DRAG_FILE, ProgressFiles::DRAG_KEY))
        return "its level is not the one in " + std::string(ProgressFiles::DRAG_FILE);
    // Reached only after both checks, so a refusal returns before this function sets the level in
    // GameModel.
    GameModel::drag_puzzle_level(playableLevel(loadProgressLevel(engine, ProgressFiles::DRAG_FILE, ProgressFiles::DRAG_KEY)));
    return {};
}
