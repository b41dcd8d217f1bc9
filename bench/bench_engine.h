#pragma once
#include <memory>

#include "platform/engine/engine.h"

namespace bench {

// A headless engine over the built assets with every scene of the game registered.
std::unique_ptr<kel::Engine> gameEngine();

}  // namespace bench
