// The window loop on SDL's dummy video driver (asked for by name): it rests when nothing changes, tells
// how long it may sleep, gives the slept time to the engine when it wakes, draws again
// when the window asks, and sleeps without frames while the app is away.
#include <SDL.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "platform/sdl/sdl_window.h"
#include "tests/support/test_engine.h"

namespace kel {
namespace {

Routine waitThen(float seconds, bool* done) {
    co_await WaitSeconds{seconds};
    *done = true;
}

// SDL's dummy video driver, asked for by name before any window opens.
struct DummyVideo {
    DummyVideo() {
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_setenv("SDL_RENDER_DRIVER", "software", 1);
    }
};

class WindowLoopTest : public ::testing::Test {
protected:
    WindowLoopTest() { sprite.add<SpriteRenderer>(test::blankSprite(10, 10, "sprite"), 0); }
    // Frames until the loop rests; how many it took.
    int framesUntilRest() {
        int frames = 0;
        while (!loop.resting() && frames < 20) {
            EXPECT_TRUE(loop.runFrame());
            ++frames;
        }
        return frames;
    }
    void sleepAsTheLoopSays() { SDL_Delay(static_cast<Uint32>(std::ceil(loop.idleSeconds() * 1000))); }

    DummyVideo video;
    test::TestEngine te{320, 480};
    Engine& engine = *te.engine;
    SceneObject& sprite = engine.createObject("sprite");
    SdlWindowLoop loop{engine, {320, 480}, "test"};
};

TEST_F(WindowLoopTest, RestsAfterAFewUnchangedFramesUntilAnEvent) {
    EXPECT_LE(framesUntilRest(), 5);
    EXPECT_TRUE(loop.resting());
    EXPECT_EQ(loop.idleSeconds(), std::numeric_limits<double>::infinity());

    sprite.setPosition({1, 0, 0});  // as a script would: the next frame draws it
    ASSERT_TRUE(loop.runFrame());
    EXPECT_FALSE(loop.resting());
    EXPECT_LE(loop.idleSeconds(), 1.0 / 60) << "paced at 60 frames a second";
}

TEST_F(WindowLoopTest, ATimedRoutineEndsTheRestOnTime) {
    framesUntilRest();
    bool done = false;
    engine.startRoutine(sprite, waitThen(0.2f, &done));
    const Uint64 start = SDL_GetTicks64();
    int rests = 0;
    while (!done && rests < 10) {
        EXPECT_GT(loop.idleSeconds(), 0.0);
        EXPECT_LE(loop.idleSeconds(), 0.125) << "a rest with a timer due is short, so that a stop shows";
        sleepAsTheLoopSays();
        ASSERT_TRUE(loop.runFrame());
        ++rests;
    }
    EXPECT_TRUE(done);
    EXPECT_GE(SDL_GetTicks64() - start, 200u);
    EXPECT_LT(SDL_GetTicks64() - start, 290u) << "the first frame after the wait";
}

TEST_F(WindowLoopTest, AnEventAfterARestGetsAnOrdinaryFrameAndTheRestCountsInTheClock) {
    framesUntilRest();
    const double before = engine.time();
    SDL_Delay(150);
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 10;
    e.button.y = 10;
    SDL_PushEvent(&e);
    ASSERT_TRUE(loop.runFrame());
    EXPECT_NEAR(engine.deltaTime(), 1.0 / 60, 1e-6) << "the touch frame";
    EXPECT_GE(engine.time() - before, 0.15) << "the rest was stepped over first";
    EXPECT_TRUE(engine.input().pointerHeld());
    EXPECT_FALSE(loop.resting()) << "a finger is down";
}

void pushWindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    SDL_PushEvent(&e);
}

TEST_F(WindowLoopTest, AnAppThatIsAwayRunsNoFramesAndSleepsUntilItIsBack) {
    framesUntilRest();
    const long frames = engine.frameCount(), presents = loop.presents();
    const double time = engine.time();
    pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_TRUE(engine.paused()) << "at once, before any frame";
    ASSERT_TRUE(loop.runFrame());
    EXPECT_TRUE(engine.paused());
    EXPECT_TRUE(loop.resting());
    EXPECT_EQ(loop.idleSeconds(), std::numeric_limits<double>::infinity()) << "woken only by an event";
    SDL_Delay(100);
    ASSERT_TRUE(loop.runFrame());
    EXPECT_EQ(engine.frameCount(), frames) << "no frame while away";

    pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    EXPECT_FALSE(engine.paused());
    ASSERT_TRUE(loop.runFrame());
    EXPECT_EQ(engine.frameCount(), frames + 1);
    EXPECT_LT(engine.time() - time, 0.05) << "game time goes on without the time away";
    EXPECT_EQ(loop.presents(), presents + 1) << "the window is drawn again";
}

// A hidden page runs no frames: the time before the hide counts, the time hidden does not,
// whether the hide and the return are seen in one frame or the frames stop in between.
TEST_F(WindowLoopTest, GameTimeStopsAtTheMomentTheAppGoesAway) {
    for (bool frameWhileAway : {false, true}) {
        SCOPED_TRACE(frameWhileAway);
        framesUntilRest();
        const double time = engine.time();
        SDL_Delay(100);
        pushWindowEvent(SDL_WINDOWEVENT_HIDDEN);
        EXPECT_TRUE(engine.paused());
        SDL_Delay(150);
        if (frameWhileAway) {
            ASSERT_TRUE(loop.runFrame());
        }
        SDL_Delay(150);
        pushWindowEvent(SDL_WINDOWEVENT_SHOWN);
        EXPECT_FALSE(engine.paused());
        SDL_Delay(50);
        ASSERT_TRUE(loop.runFrame());
        // 100 ms before the hide and 50 ms after the return (a busy machine may oversleep),
        // not the 300 ms hidden.
        EXPECT_GE(engine.time() - time, 0.149);
        EXPECT_LT(engine.time() - time, 0.25);
        EXPECT_FALSE(engine.paused()) << "each switch is handled once";
    }
}

TEST_F(WindowLoopTest, AWindowThatNeedsDrawingIsDrawnAgainWhileNothingChanges) {
    framesUntilRest();
    const long presents = loop.presents();
    ASSERT_TRUE(loop.runFrame());
    EXPECT_EQ(loop.presents(), presents) << "an unchanged frame is not presented";
    int expected = static_cast<int>(presents);
    for (Uint8 what : {SDL_WINDOWEVENT_SIZE_CHANGED, SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_SHOWN}) {
        pushWindowEvent(what);
        ASSERT_TRUE(loop.runFrame());
        EXPECT_EQ(loop.presents(), ++expected) << "window event " << int{what};
    }
}

// Lays its object out when it starts, as the game's scenes do.
struct PlaceOnStart : Cloneable<PlaceOnStart, ScriptComponent> {
    void start() override { object().setLocalScale({3, 3, 1}); }
};
// Asks for the next scene during a frame, as a button does.
struct LoadOnUpdate : Cloneable<LoadOnUpdate, ScriptComponent> {
    void update() override { engine().loadScene("Next"); }
};

TEST_F(WindowLoopTest, ANewSceneIsShownOnceItsScriptsHavePlacedIt) {
    engine.registerScene("Next", [](Engine& e) {
        SceneObject& o = e.createObject("placed");
        o.add<SpriteRenderer>(test::blankSprite(10, 10, "next"), 0);
        o.add<PlaceOnStart>();
    });
    framesUntilRest();
    const long presents = loop.presents();
    sprite.add<LoadOnUpdate>();
    ASSERT_TRUE(loop.runFrame());
    ASSERT_TRUE(engine.sceneStarting());
    EXPECT_EQ(loop.presents(), presents) << "the scene as built, before its start, is not shown";
    EXPECT_FALSE(loop.resting());
    ASSERT_TRUE(loop.runFrame());
    EXPECT_EQ(loop.presents(), presents + 1);
    ASSERT_EQ(engine.drawList().size(), 1u);
    EXPECT_FLOAT_EQ(engine.drawList().front().world.width(), 0.3f) << "drawn as its start placed it";
}

TEST_F(WindowLoopTest, ClosingTheWindowEndsTheLoop) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    EXPECT_FALSE(loop.runFrame());
}

// A process stopped (SIGSTOP) for a second while an interstitial shows, by a shell
// started for the purpose: the stop is a pause, so the ad closes a full second later.
TEST(WindowLoopStop, AStoppedProcessCountsTheStopAsPaused) {
    DummyVideo video;
    test::TestEngine te{320, 480, {}, LocalAdsSettings{0, 1.0f}};
    Engine& engine = *te.engine;
    SdlWindowLoop loop{engine, {320, 480}, "test"};
    te.ads->initialize("1234567", true);
    ASSERT_TRUE(loop.runFrame());
    ASSERT_TRUE(te.ads->isReady());
    te.ads->show();

    const std::string pid = std::to_string(::getpid());
    const std::string stop = "sleep 0.3; kill -STOP " + pid + "; sleep 1; kill -CONT " + pid;
    const char* argv[] = {"/bin/sh", "-c", stop.c_str(), nullptr};
    pid_t shell = 0;
    const Uint64 shown = SDL_GetTicks64();
    ASSERT_EQ(::posix_spawn(&shell, "/bin/sh", nullptr, nullptr, const_cast<char* const*>(argv), environ), 0);
    while (te.ads->interstitialShown() && SDL_GetTicks64() - shown < 5000) {
        ASSERT_TRUE(loop.runFrame());
        const double wait = loop.idleSeconds();
        SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(std::min(wait, 1.0) * 1000)));
    }
    const Uint64 closedAfter = SDL_GetTicks64() - shown;
    int status = 0;
    ::waitpid(shell, &status, 0);
    EXPECT_FALSE(te.ads->interstitialShown());
    EXPECT_GE(closedAfter, 1900u) << "one second of ad, one second stopped";
    EXPECT_LT(closedAfter, 2600u);
}

}  // namespace
}  // namespace kel
