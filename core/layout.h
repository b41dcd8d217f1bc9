#pragma once
#include "platform/engine/scene_object.h"

// Layout steps the scenes share, in the screen metrics of the game model.

// Scales a background to cover the whole scene: (width 100 %, height 100 %).
void stretchOverScene(kel::SceneObject& background);

enum class Corner { TopLeft, TopRight };

// Scales a corner button to 10 % of the scene wide (width 10 %), then puts its centre
// where a button of that width sits flush in the corner.
void placeInCorner(kel::SceneObject& button, Corner corner);
