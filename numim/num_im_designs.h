#pragma once
#include "platform/engine/engine.h"

// The content of the number-picture puzzle's two scenes.
void buildNumImSelectScene(kel::Engine& engine);
void buildNumImIdle(kel::Engine& engine);
