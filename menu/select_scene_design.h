#pragma once
#include "platform/engine/engine.h"

// The main menu's content: background, title, the four game buttons and its controller.
void buildSelectScene(kel::Engine& engine);
