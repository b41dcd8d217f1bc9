#pragma once
#include <string>

#include "platform/engine/engine.h"

// A stand-in scene for a game that is not playable yet, showing the game's badge.
kel::SceneDesign comingSoonScene(std::string badgePicture);
