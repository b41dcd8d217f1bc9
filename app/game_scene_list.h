#pragma once
namespace kel {
class Engine;
}

// Registers every scene of the game under its name.
void registerGameScenes(kel::Engine& engine);
