#pragma once
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/engine.h"

// What the tests of the game scenes share: the stage the menu leaves behind, and
// reading the JSON-lines trace back.
namespace kel::test {

// A stand-in for a scene a test only leaves for: it builds nothing.
void emptyScene(Engine&);

// The menu's part before a game scene opens: an empty menu scene to go back to, the
// trace written to `trace`, and a monetization manager kept across scene loads.
void stageGameScenes(Engine& e, std::ostream& trace);

// The trace lines of one event, in order.
std::vector<nlohmann::json> traceEvents(const std::string& trace, const std::string& event);
// The names of the scenes started, in order.
std::vector<std::string> scenesStarted(const std::string& trace);
// How many interstitials were asked for.
int interstitialRequests(const std::string& trace);

// How many live objects bear the name.
int liveNamed(const Engine& e, const std::string& name);

// Where a button that stands at y = -3 under a board ends up: there, or lower when the
// board (the live objects of those names) reaches lower, clearing it by 0.05.
float rowBelowBoard(const Engine& e, const SceneObject& button, const std::vector<std::string>& boardNames);

}  // namespace kel::test
