#pragma once
#include <functional>
#include <memory>
#include <string>

#include "core/pull_click_event_args.h"
#include "core/sliding_board.h"
#include "platform/engine/engine.h"
#include "platform/engine/viewport.h"

namespace bench {

// The screen of every bench engine, and the window its drawn frames fill.
inline constexpr kel::PixelSize kScreen{1080, 1920};

// A headless engine over the built assets with every scene of the game registered,
// saving into `dataDirectory`.
std::unique_ptr<kel::Engine> gameEngine(std::string dataDirectory = {});
// The game engine after the first frame of `scene`, with the screen metrics set first.
std::unique_ptr<kel::Engine> sceneEngine(const char* scene, std::string dataDirectory = {});
// One frame in which the current scene goes and `scene` is built and started afresh.
void rebuildScene(kel::Engine& engine, const char* scene);

// While no tile slides, starts the next slide: each tile beside the empty cell (left
// of it, or right of it in the first column) is touched through `pullClick`.
void slideWhenStill(SlidingBoard& board, const std::function<void(SlidingTile&, PullClickEventArgs&)>& pullClick);

}  // namespace bench
