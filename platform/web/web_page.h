#pragma once
#include <string>

#include "platform/engine/viewport.h"

namespace kel {
class Engine;
}

namespace kel::web {

// The page the game runs in (platform/web/shell/).

// The value of a parameter of the page's address (`?seed=3` gives "3" for "seed"),
// or an empty string.
std::string queryParameter(const std::string& name);
// The canvas's size in CSS pixels.
void canvasSize(int& width, int& height);
// The safe area's insets (CSS env(safe-area-inset-*), read through the page's
// #safe-area probe) in device pixels, rounded up.
Insets safeAreaInsets();
// Shows on the page, in place of the game, that it stopped, and why.
void showFailure(const std::string& message);
// Calls `then` once the page has read the stored progress files into the file system
// (at once when it has); until then the game reads none of them.
void whenStorageRead(void (*then)());
// Tells the page that the first frame has been drawn.
void markFirstFrame();
// Gives the page window.kelvoro.dump(), the inspector line of the engine's live objects.
void exposeInspector(const Engine& engine);

}  // namespace kel::web
