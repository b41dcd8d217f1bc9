#pragma once

namespace kel {
class Engine;
}

// Makes the engine the game: the ads SDK and its overlay, every scene, and the first
// scene to open (the play scene of a kept session, or the main menu).
void startGame(kel::Engine& engine);
