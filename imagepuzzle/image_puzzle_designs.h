#pragma once

namespace kel {
class Engine;
class SceneObject;
}

// The content of the picture swap puzzle's two scenes.
void buildImagePuzzleSelect(kel::Engine& engine);
void buildImagePuzzleIdle(kel::Engine& engine);
