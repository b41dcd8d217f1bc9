#pragma once

namespace kel {
class Engine;
class SceneObject;
}

// The content of the sliding puzzle's three scenes.
void buildPuzzle15SelectScene(kel::Engine& engine);
void buildPuzzle15Scene(kel::Engine& engine);
void buildPuzzle15Prepare(kel::Engine& engine);
