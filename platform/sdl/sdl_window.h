#pragma once
#include "platform/engine/engine.h"
#include "platform/engine/viewport.h"

namespace kel {

// Opens a window of `size` points (high-density screens give it more pixels) and runs
// frames until it is closed. The game lays out and draws in the window's pixels, in
// its portrait area; the mouse acts as one finger; on touch screens the fingers are
// the touches. While the app is away (background, minimised, hidden) no frame runs.
// Throws std::runtime_error when no window can be made.
void runWindow(Engine& engine, PixelSize size, const char* title);

}  // namespace kel
