#pragma once
#include <vector>

#include "platform/engine/scene_object.h"

namespace kel {
class Engine;
}

// Layout steps the scenes share, in the screen metrics of the game model.

// Scales a background to cover the whole scene: (width 100 %, height 100 %).
void stretchOverScene(kel::SceneObject& background);

// Moves a button that stands on a board down until it clears the board's lowest edge
// by a small gap; a button that already clears it stays where it is. (On wide screens
// a board sized by the screen's width reaches lower than the buttons' usual place.)
void keepBelow(kel::SceneObject& button, const std::vector<kel::SceneObject*>& board);

enum class Corner { TopLeft, TopRight };

// Scales a corner button to 10 % of the scene wide (width 10 %), then puts its centre
// where a button of that width sits flush in the corner.
void placeInCorner(kel::SceneObject& button, Corner corner);

// From the main menu's first start on, every scene load computes the screen metrics
// again for the screen the new scene gets: a scene loaded after the window changed
// size lays out in the new size (on an unchanged screen the values stay the same).
void layOutEachSceneInItsScreen(kel::Engine& engine);
