#pragma once
#include "platform/engine/scene_object.h"

// Layout steps the scenes share, in the screen metrics of the game model.

// Scales a background to cover the whole scene: (width 100 %, height 100 %).
void stretchOverScene(kel::SceneObject& background);

// Centres of a button 10 % of the scene wide sitting flush in the top corners.
kel::Vec3 topLeftCorner();
kel::Vec3 topRightCorner();
