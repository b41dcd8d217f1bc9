#pragma once

namespace kel {
class Engine;
class SceneObject;
}

// The main menu's content: background, title, the four game buttons and its controller.
void buildSelectScene(kel::Engine& engine);
