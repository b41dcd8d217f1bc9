/*
 * Sets the stage for a game's scene tests, then answers their questions from the recorded trace
 * text or the engine's live objects.
 */
#include "tests/support/game_scene_fixture.h"

#include "core/game_model.h"
#include "tests/support/scene_harness.h"

namespace kel::test {

// The header declares dir before te, so the directory's path exists when the engine takes it.
GameSceneFixture::GameSceneFixture(const std::string& tag, float adsInitSeconds, int width, int height)
    : screenWidth(width), screenHeight(height), dir(tag), te(width, height, dir.path, LocalAdsSettings{adsInitSeconds, 5}) {}

void GameSceneFixture::SetUp() {
    GameModel::reset();
    GameModel::setScreenMetrics(screenWidth, screenHeight);
    stageGameScenes(e, trace);
}

std::vector<nlohmann::json> GameSceneFixture::events(const std::string& name) const {
    return traceEvents(trace.str(), name);
}

// The qualified name reaches the free function; a bare one would find this member, which takes no
// argument.
std::vector<std::string> GameSceneFixture::scenesStarted() const { return kel::test::scenesStarted(trace.str()); }

int GameSceneFixture::interstitialRequests() const { return kel::test::interstitialRequests(trace.str()); }

int GameSceneFixture::liveNamed(const std::string& name) const { return kel::test::liveNamed(e, name); }

}  // namespace kel::test
