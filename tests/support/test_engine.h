#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/local_ads_sdk.h"
#include "platform/engine/engine.h"

namespace kel::test {

// Audio that records what was played and lets tests say how long a clip lasts.
class RecordingAudio : public AudioDevice {
public:
    void load(const std::string&) override {}
    int play(const std::string& clip) override;
    bool isPlaying(int voice) const override;
    void advance(float seconds) override { now += seconds; }
    void pause() override { paused = true; }
    void resume() override { paused = false; }
    // How many times the clip was played.
    int count(const std::string& clip) const;

    std::vector<std::string> played;
    double clipSeconds = 0.5;
    double now = 0;
    bool paused = false;

private:
    std::vector<double> ends_;
};

// An engine over blank pictures, so tests need no asset files: "name" is a 100×100
// texture, "name:512x256" one of 512×256. Ads come from the local test SDK.
struct TestEngine {
    // `files` stands in for the device's file system when given.
    explicit TestEngine(int screenWidth = 1080, int screenHeight = 1920, std::string dataDir = {},
                        LocalAdsSettings adsSettings = {}, std::shared_ptr<FileSystem> files = {});

    // Runs frames with the given touches (screen pixels).
    void frame(std::vector<Touch> touches = {});
    void frames(int n);
    // A one-finger tap at a world point: began in one frame, ended in the next.
    void tapWorld(Vec2 world);
    // A touch beginning at the object's position, for one frame.
    void press(const SceneObject& o);
    // A tap at the object's position.
    void tap(const SceneObject& o);
    // A tap on the live object of that name, which must exist.
    void tapNamed(const char* name);
    // One frame in which the back key is pressed.
    void backKey();
    Vec2 screenOf(Vec2 world) const { return engine->camera().worldToScreen(world); }

    std::shared_ptr<RecordingAudio> audio;
    std::unique_ptr<Engine> engine;
    std::shared_ptr<LocalAdsSdk> ads;
};

// A sprite of w × h texture pixels, pivot at the centre.
SpriteRef blankSprite(int w, int h, const std::string& name = {});

}  // namespace kel::test
