#pragma once
#include "platform/engine/engine.h"

namespace kel {

// Opens a window of the engine's screen size and runs frames until it is closed.
// The mouse acts as one finger; on touch screens the fingers are the touches.
// Throws std::runtime_error when no window can be made.
void runWindow(Engine& engine, const char* title);

}  // namespace kel
