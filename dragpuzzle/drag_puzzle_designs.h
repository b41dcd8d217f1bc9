#pragma once
#include "platform/engine/engine.h"

// The content of the pyramid puzzle's two scenes.
void buildDragPuzzleSelect(kel::Engine& engine);
void buildDragPuzzle(kel::Engine& engine);
