#pragma once
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/engine/engine.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_engine.h"

namespace kel::test {

// What the tests of a game's scenes stand on: a test engine over blank pictures with
// a fresh data directory, the game model reset and its screen metrics set, and the
// stage the menu leaves behind (an empty menu to go back to, the trace recorded, a
// monetization manager kept across scene loads). The ads SDK gets ready after
// `adsInitSeconds`: never, by default, so an interstitial request leaves only its
// trace line. A game's fixture registers its scenes in SetUp, after this one's.
class GameSceneFixture : public ::testing::Test {
protected:
    explicit GameSceneFixture(const std::string& tag, float adsInitSeconds = 1000, int screenWidth = 1080,
                              int screenHeight = 1920);

    void SetUp() override;

    void press(const SceneObject& o) { te.press(o); }
    void tap(const SceneObject& o) { te.tap(o); }
    void tapNamed(const char* name) { te.tapNamed(name); }

    std::vector<nlohmann::json> events(const std::string& name) const;
    std::vector<std::string> scenesStarted() const;
    int interstitialRequests() const;
    int liveNamed(const std::string& name) const;
    int playedCount(const std::string& clip) const { return te.audio->count(clip); }

    int screenWidth;
    int screenHeight;
    TempDir dir;
    std::ostringstream trace;
    TestEngine te;
    Engine& e = *te.engine;
};

}  // namespace kel::test
