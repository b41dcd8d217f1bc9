#pragma once

namespace kel {
class Engine;
class SceneObject;
}

// The content of the pyramid puzzle's two scenes.
void buildDragPuzzleSelect(kel::Engine& engine);
void buildDragPuzzle(kel::Engine& engine);
