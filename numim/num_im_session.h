#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace kel {
class Engine;
}

// Lets a session open the number-picture play scene: the board must be whole and its
// animal unlocked by the progress file; GameModel.numImuserData is then set as the
// select scene sets it (level loaded, grid size and animal chosen).
std::string checkNumImSession(kel::Engine& engine, const nlohmann::json& board);
