#pragma once

namespace kel {
class Engine;
class SceneObject;
}

// The content of the number-picture puzzle's two scenes.
void buildNumImSelectScene(kel::Engine& engine);
void buildNumImIdle(kel::Engine& engine);
