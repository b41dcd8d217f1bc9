/*
 * Drives an engine frame by frame and counts the calls its scripts receive, to check who answers a
 * back press, what stands still during a pause and when a running scene is built again for a new
 * screen size. Most tests go through Scene, whose TestEngine supplies frames, touches and key
 * presses. The test with a waiting scene load sets up its own Engine, because it needs a
 * sceneReady hook it can hold back.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/app_switches.h"
#include "platform/engine/back_control.h"
#include "platform/engine/engine.h"
#include "tests/support/scene_harness.h"
#include "tests/support/test_engine.h"

namespace kel {
namespace {

// Counts what the engine calls.
class Counter : public Cloneable<Counter, ScriptComponent> {
public:
    void update() override { ++updates; }
    void onBackKey() override { ++backs; }
    int updates = 0;
    int backs = 0;
};

// The routine keeps the reference across its waits, so the counter must outlive it. The wait comes
// before the count, so starting the routine adds nothing by itself.
Routine everyFrame(int& count) {
    for (;;) {
        co_await NextFrame{};
        ++count;
    }
}

struct Scene {
    test::TestEngine te;
    // Declared after te because members are initialised in order of declaration and this one reads
    // te.
    Engine& engine = *te.engine;

    Counter& object(const std::string& name, bool backControl) {
        SceneObject& o = engine.createObject(name);
        if (backControl) o.add<BackControl>();
        return o.add<Counter>();
    }
};

TEST(BackKey, GoesToTheLastLiveActiveBackControlOnly) {
    Scene s;
    Counter& plain = s.object("plain", false);
    Counter& first = s.object("first", true);
    Counter& second = s.object("second", true);
    Counter& hidden = s.object("hidden", true);
    // Made last, so it would take the press ahead of second if it were active.
    hidden.object().setActive(false);
    s.te.frame();
    s.te.backKey();
    EXPECT_EQ(second.backs, 1);
    EXPECT_EQ(first.backs + plain.backs + hidden.backs, 0);
    // The reference second must not be used from here on, as its object is being destroyed.
    s.engine.destroy(second.object());
    s.te.frame();
    s.te.backKey();
    EXPECT_EQ(first.backs, 1);
    s.te.frames(3);
    EXPECT_EQ(first.backs, 1) << "one press, one answer";
}

TEST(BackKey, WithNoBackControlNothingHappens) {
    Scene s;
    Counter& plain = s.object("plain", false);
    s.te.frame();
    s.te.backKey();
    EXPECT_EQ(plain.backs, 0);
    EXPECT_FALSE(s.engine.closeRequested());
}

TEST(BackKey, AnOpenInterstitialTakesItAndCloses) {
    Scene s;
    Counter& back = s.object("back", true);
    s.te.ads->initialize("1234567", true);
    // Sixty-one frames of 1/60 s are just over a second between initialize and show; the ASSERT
    // below ends the test if no ad is up by then.
    s.te.frames(61);
    s.te.ads->show();
    ASSERT_TRUE(s.te.ads->interstitialShown());
    s.te.backKey();
    EXPECT_FALSE(s.te.ads->interstitialShown());
    EXPECT_EQ(back.backs, 0);
    s.te.backKey();
    EXPECT_EQ(back.backs, 1) << "with the ad gone the scene's control answers again";
}

// A scene that only passes on to another, as a game's select scene does.
struct PassOn : Cloneable<PassOn, ScriptComponent> {
    void start() override { engine().loadScene("game"); }
};

TEST(BackKey, PressedWhileASceneLoadWaitsItGoesToThatSceneOnceStarted) {
    bool filesHere = false;
    EngineSetup setup;
    setup.decodeImage = [](const std::string&, const std::string& name) { return std::make_shared<Texture>(4, 4, name); };
    setup.audio = std::make_shared<test::RecordingAudio>();
    setup.sceneReady = [&](const std::string& scene) { return scene != "game" || filesHere; };
    Engine engine(std::move(setup));
    // The lambda copies only the pointer, which is enough because a string literal lives as long
    // as the program.
    for (const char* scene : {"menu", "game"})
        engine.registerScene(scene, [scene](Engine& e) {
            SceneObject& o = e.createObject(scene);
            o.add<BackControl>();
            o.add<Counter>();
        });
    engine.registerScene("select", [](Engine& e) { e.createObject("select").add<PassOn>(); });
    // Looks the object up anew on each call, since a scene change replaces it. It may only be
    // asked for the scene that is running: find gives null for a missing name.
    const auto counter = [&](const char* name) { return engine.find(name)->get<Counter>(); };
    FrameInput back;
    back.back = true;

    engine.loadScene("menu");
    engine.step({}, 1 / 60.f);
    engine.step(back, 1 / 60.f);
    EXPECT_EQ(counter("menu")->backs, 1) << "with no load waiting, the running scene's";

    engine.loadScene("select");
    engine.step({}, 1 / 60.f);
    engine.step({}, 1 / 60.f);
    ASSERT_EQ(engine.sceneName(), "select") << "its load of the game waits for the files";
    // The select scene has no BackControl, so nothing there can answer. The empty step that
    // follows makes the press wait over more than one frame.
    engine.step(back, 1 / 60.f);
    engine.step({}, 1 / 60.f);
    filesHere = true;
    engine.step({}, 1 / 60.f);
    ASSERT_EQ(engine.sceneName(), "game");
    engine.step({}, 1 / 60.f);
    EXPECT_EQ(counter("game")->backs, 1);
    engine.step({}, 1 / 60.f);
    EXPECT_EQ(counter("game")->backs, 1) << "one press, one answer";
}

TEST(Pause, NothingRunsAndGameTimeStandsStillUntilResume) {
    Scene s;
    Counter& c = s.object("c", false);
    int ticks = 0;
    s.engine.startRoutine(c.object(), everyFrame(ticks));
    s.te.frames(2);
    const double time = s.engine.time();
    const int updates = c.updates, routineTicks = ticks;

    s.engine.pause();
    EXPECT_TRUE(s.te.audio->paused);
    s.te.frames(30);
    s.te.backKey();
    // Two frames before the pause, thirty during it and the one that backKey() runs itself make
    // 33.
    EXPECT_EQ(s.engine.frameCount(), 33) << "the frame number counts on";
    // Compared exactly on purpose: not even a rounding's worth of time may be added during the
    // pause.
    EXPECT_EQ(s.engine.time(), time);
    EXPECT_EQ(c.updates, updates);
    EXPECT_EQ(ticks, routineTicks);
    EXPECT_EQ(c.backs, 0);

    s.engine.resume();
    EXPECT_FALSE(s.te.audio->paused);
    s.te.frame();
    // One frame's worth only, so the paused frames are not caught up on. The comparison as floats
    // allows for rounding in the subtraction of the doubles.
    EXPECT_FLOAT_EQ(static_cast<float>(s.engine.time() - time), 1.0f / 60);
    EXPECT_EQ(c.updates, updates + 1);
    EXPECT_EQ(ticks, routineTicks + 1);
}

TEST(Pause, AppSwitchesResumeOnlyWhenEveryReasonHasEnded) {
    Scene s;
    AppSwitches switches(s.engine);
    switches.away(AwayReason::Minimised);
    switches.away(AwayReason::Background);
    switches.back(AwayReason::Minimised);
    EXPECT_TRUE(s.engine.paused());
    // Reasons are told apart, not just counted: a counter would go 2, 1, 0 here and resume while
    // Background still holds.
    switches.back(AwayReason::Hidden);
    EXPECT_TRUE(s.engine.paused()) << "a reason that never held ends nothing";
    switches.back(AwayReason::Background);
    EXPECT_FALSE(s.engine.paused());
    EXPECT_FALSE(switches.away());
}

// A script that holds the scene in its screen while it is busy, and counts hand-overs.
struct Busy : Cloneable<Busy, ScriptComponent> {
    bool busy = true;
    // Points at a counter in the test, because the script goes away with each rebuild and the
    // count must not. It has to be set before the first hand-over, as onNewScreen() does not check
    // it.
    int* handedOver = nullptr;
    bool readyForNewScreen() const override { return !busy; }
    void onNewScreen() override { ++*handedOver; }
};

TEST(Screen, ARunningSceneIsBuiltAgainInANewScreenOnceItsScriptsAreReady) {
    Scene s;
    std::vector<std::pair<int, int>> seenAtLoad;
    int handedOver = 0;
    bool busy = true;
    // Registered before the first load, so the original 1080 by 1920 is recorded too.
    s.engine.whenSceneLoads([&](Engine& e) { seenAtLoad.push_back({e.screenWidth(), e.screenHeight()}); });
    s.engine.registerScene("A", [&](Engine& e) {
        auto& script = e.createObject("busy").add<Busy>();
        // Reads the test's flag at the time of building, so a rebuilt scene starts with its
        // current value.
        script.busy = busy;
        script.handedOver = &handedOver;
    });
    s.engine.loadScene("A");
    s.te.frame();
    s.engine.setScreen(1080, 1920 * 2);
    s.te.frames(3);
    EXPECT_EQ(s.engine.screenHeight(), 1920) << "a busy script holds the scene in its screen";
    EXPECT_EQ(handedOver, 0);

    // Both flags are cleared: the script's own lets the running scene go, and the test's keeps the
    // rebuilt script from being busy again, which would block the later change to 810 by 1080.
    s.engine.find("busy")->get<Busy>()->busy = busy = false;
    // The finger goes down in the first frame after the script is ready, so from here on only the
    // touch holds the rebuild back.
    s.te.frame({{0, TouchPhase::Began, {10, 10}}});
    s.te.frame({{0, TouchPhase::Stationary, {10, 10}}});
    EXPECT_EQ(s.engine.screenHeight(), 1920) << "nor is it built again under a finger";
    s.te.frame({{0, TouchPhase::Ended, {10, 10}}});
    s.te.frame();
    EXPECT_EQ(s.engine.screenHeight(), 3840) << "built again in the first frame it can be";
    EXPECT_EQ(handedOver, 1) << "the old build handed over first";
    EXPECT_EQ(seenAtLoad, (std::vector<std::pair<int, int>>{{1080, 1920}, {1080, 3840}}));

    s.engine.setScreen(810, 1080);
    s.te.frame();
    EXPECT_EQ(s.engine.screenWidth(), 810);
    // The first load, the rebuild at 3840 high and this one make three; the frames after it must
    // add none.
    EXPECT_EQ(seenAtLoad.size(), 3u);
    s.te.frames(3);
    EXPECT_EQ(seenAtLoad.size(), 3u) << "once per change";
}

}  // namespace
}  // namespace kel
