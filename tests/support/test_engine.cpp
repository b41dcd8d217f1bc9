/*
 * Drives an engine by hand for tests, with recorded audio, blank textures and local ads. Every
 * input helper ends in an engine step of a sixtieth of a second, so game time passes only as tests
 * ask for frames. The audio has its own clock, moved by advance, against which the end of each
 * clip is measured.
 */
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

namespace kel::test {

int RecordingAudio::play(const std::string& clip) {
    played.push_back(clip);
    // The end is fixed when the clip starts, so changing clipSeconds affects later clips only.
    // Started at 2 with 0.5 seconds, a clip plays until just before 2.5. The returned voice is its
    // index here, and entries are never removed.
    ends_.push_back(now + clipSeconds);
    return static_cast<int>(ends_.size() - 1);
}

bool RecordingAudio::isPlaying(int voice) const {
    return voice >= 0 && static_cast<std::size_t>(voice) < ends_.size() && now < ends_[static_cast<std::size_t>(voice)];
}

int RecordingAudio::count(const std::string& clip) const {
    return static_cast<int>(std::count(played.begin(), played.end(), clip));
}

namespace {

std::shared_ptr<Texture> blankPicture(const std::string&, const std::string& name) {
    int w = 100, h = 100;
    const auto colon = name.find(':');
    // A size that can't be read keeps its default of 100: "a:50" becomes 50×100.
    if (colon != std::string::npos) std::sscanf(name.c_str() + colon + 1, "%dx%d", &w, &h);
    return std::make_shared<Texture>(w, h, name);
}

}  // namespace

TestEngine::TestEngine(int screenWidth, int screenHeight, std::string dataDir, LocalAdsSettings adsSettings,
                       std::shared_ptr<FileSystem> files)
    : audio(std::make_shared<RecordingAudio>()) {
    EngineSetup setup;
    setup.screenWidth = screenWidth;
    setup.screenHeight = screenHeight;
    setup.assetDirectory = "test-assets";
    setup.decodeImage = blankPicture;
    setup.audio = audio;
    setup.dataDirectory = std::move(dataDir);
    setup.files = std::move(files);
    // A fixed seed starts the engine's randomness alike in every test.
    setup.seed = 1;
    engine = std::make_unique<Engine>(std::move(setup));
    // The ads need the engine's trace and assets, so the engine has to exist first. The same
    // object then serves as both ad SDK and overlay.
    ads = std::make_shared<LocalAdsSdk>(engine->trace(), engine->assets(), adsSettings);
    engine->setAds(ads);
    engine->addOverlay(ads);
}

void TestEngine::frame(std::vector<Touch> touches) {
    FrameInput input;
    input.touches = std::move(touches);
    // The pointer follows the first touch alone, and counts as up in the frame where that touch
    // ends.
    if (!input.touches.empty()) {
        input.pointer = input.touches.front().position;
        input.pointerDown = input.touches.front().phase != TouchPhase::Ended;
    }
    engine->step(std::move(input), 1.0f / 60.0f);
}

void TestEngine::frames(int n) {
    for (int i = 0; i < n; ++i) frame();
}

void TestEngine::tapWorld(Vec2 world) {
    // Converted once, so both phases hit the same pixel even if the first frame moves the camera.
    const Vec2 at = screenOf(world);
    frame({{0, TouchPhase::Began, at}});
    frame({{0, TouchPhase::Ended, at}});
}

void TestEngine::press(const SceneObject& o) {
    const Vec3 p = o.position();
    // No end is sent for this touch; a test that needs the release must pass it to frame itself.
    frame({{0, TouchPhase::Began, screenOf({p.x, p.y})}});
}

void TestEngine::tap(const SceneObject& o) {
    const Vec3 p = o.position();
    tapWorld({p.x, p.y});
}

void TestEngine::tapNamed(const char* name) {
    SceneObject* o = engine->find(name);
    // A failed ASSERT leaves only this function, so the calling test runs on without the tap.
    ASSERT_NE(o, nullptr) << name;
    tap(*o);
}

void TestEngine::backKey() {
    FrameInput input;
    input.back = true;
    engine->step(std::move(input), 1.0f / 60.0f);
}

SpriteRef blankSprite(int w, int h, const std::string& name) {
    return Sprite::whole(std::make_shared<Texture>(w, h, name));
}

}  // namespace kel::test
