#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace kel {
class Engine;
}

// Lets a session open the pyramid play scene: the board must be one the game could have
// reached (pyramidBoardFromJson), at the level the progress file holds; GameModel then
// gets that level, as the level loading scene sets it.
std::string checkPyramidSession(kel::Engine& engine, const nlohmann::json& board);
