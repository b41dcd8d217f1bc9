/*
 * Decides whether a saved board can be resumed: it answers with the reason when not, and with an
 * empty string once it has filled GameModel's user data with the board's size and animal for the
 * play scene.
 */
#include "numim/num_im_session.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "core/game_model.h"
#include "core/progress_files.h"
#include "core/session_json.h"
#include "core/sliding_grid.h"
#include "numim/num_im_board.h"

std::string checkNumImSession(kel::Engine& engine, const nlohmann::json& board) {
    const auto value = numImBoardFromJson(board);
    if (!value || !cellOrNoneFromJson(board, "selected", value->grid.size) || !playCountFromJson(board))
        return "its number-picture board is not a whole 3×3 to 6×6 board";
    // Animals count from 0, levels from 1: animal 3 needs level 4.
    if (value->animal + 1 > peekProgressLevel(engine, ProgressFiles::NUMIM_FILE, ProgressFiles::NUMIM_KEY))
        return "its animal is not unlocked in " + std::string(ProgressFiles::NUMIM_FILE);
    auto data = std::make_shared<NumImUserData>();
    data->max_level(9);
    data->level(playableLevel(loadProgressLevel(engine, ProgressFiles::NUMIM_FILE, ProgressFiles::NUMIM_KEY)));
    data->grid_size(value->grid.size);
    data->selected_img_index(value->animal);
    GameModel::numImuserData(std::move(data));
    return {};
}
