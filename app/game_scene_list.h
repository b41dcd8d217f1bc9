#pragma once
#include "platform/engine/engine.h"

// Registers every scene of the game under its name.
void registerGameScenes(kel::Engine& engine);
