#pragma once
namespace kel {
class Engine;
}

// Registers every scene of the game under its name; each lays out in the screen it
// is loaded in.
void registerGameScenes(kel::Engine& engine);
