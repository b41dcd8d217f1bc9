/*
 * Prepares an engine for game scene tests, then answers questions about what happened in it.
 * Staging switches the trace on, and the text it produced is later handed to the readers, which
 * all go through traceEvents. The other helpers inspect live objects instead.
 */
#include "tests/support/scene_harness.h"

#include <algorithm>
#include <sstream>

#include "ads/monetization_manager.h"
#include "core/game_model.h"
#include "core/game_scenes.h"

namespace kel::test {

void emptyScene(Engine&) {}

void stageGameScenes(Engine& e, std::ostream& trace) {
    e.registerScene(GameScenes::SELECT_SCENE, emptyScene);
    e.trace().enable(trace);

    SceneObject& manager = e.createObject("MonetizationManager");
    manager.add<MonetizationManager>();
    e.keepAcrossSceneLoads(manager);
    GameModel::monetizationManager(e.handle(manager));
}

std::vector<nlohmann::json> traceEvents(const std::string& trace, const std::string& event) {
    std::vector<nlohmann::json> out;
    std::istringstream lines(trace);
    for (std::string line; std::getline(lines, line);) {
        // Every line must be valid JSON: parse throws on a blank or broken one.
        auto j = nlohmann::json::parse(line);
        // An object without an "event" key counts as having an empty one, so it is passed over
        // instead of throwing.
        if (j.value("event", "") == event) out.push_back(j);
    }
    return out;
}

std::vector<std::string> scenesStarted(const std::string& trace) {
    std::vector<std::string> names;
    for (const auto& j : traceEvents(trace, "scene")) names.push_back(j["name"]);
    return names;
}

int interstitialRequests(const std::string& trace) {
    int n = 0;
    for (const auto& ad : traceEvents(trace, "ad")) n += ad["what"] == "interstitial" ? 1 : 0;
    return n;
}

int liveNamed(const Engine& e, const std::string& name) {
    const auto objects = e.liveObjects();
    return static_cast<int>(std::count_if(objects.begin(), objects.end(), [&](auto* o) { return o->name() == name; }));
}

}  // namespace kel::test

float kel::test::rowBelowBoard(const Engine& e, const SceneObject& button, const std::vector<std::string>& boardNames) {
    float lowest = 5;
    for (const SceneObject* o : e.liveObjects())
        for (const std::string& name : boardNames)
            if (o->name() == name)
                if (const auto* r = o->get<SpriteRenderer>()) lowest = std::min(lowest, r->bounds()->minY);
    const float half = button.get<SpriteRenderer>()->bounds()->height() / 2;
    // With the board's lowest edge at -3.2 and a button 1 high, this gives -3.2 - 0.05 - 0.5 =
    // -3.75; an edge at -2 gives -2.55, so -3 wins.
    return std::min(-3.0f, lowest - 0.05f - half);
}
