#pragma once
#include "platform/engine/routine.h"

namespace kel {
class SceneObject;
}

// The hint picture's life: shown for `seconds`, then its tint alpha drops by 0.05 a
// frame; the frame after it reaches 0 it is destroyed.
kel::Routine fadeOutAndDestroy(kel::SceneObject& picture, float seconds);

// Fades a picture in: its tint alpha goes from 0 to 1, evenly over `seconds` of game time.
kel::Routine fadeIn(kel::SceneObject& picture, float seconds);
