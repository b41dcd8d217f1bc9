// The window loop on SDL's dummy video driver: it rests when nothing changes, tells
// how long it may sleep, gives the slept time to the engine when it wakes, draws again
// when the window asks, and sleeps without frames while the app is away.
#include <SDL.h>

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "platform/sdl/sdl_window.h"
#include "tests/support/test_engine.h"

namespace kel {
namespace {

Routine waitThen(float seconds, bool* done) {
    co_await WaitSeconds{seconds};
    *done = true;
}

class WindowLoopTest : public ::testing::Test {
protected:
    WindowLoopTest() {
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_setenv("SDL_RENDER_DRIVER", "software", 1);
        sprite.add<SpriteRenderer>(test::blankSprite(10, 10, "sprite"), 0);
    }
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
    EXPECT_GT(loop.idleSeconds(), 0.1);
    EXPECT_LE(loop.idleSeconds(), 0.2);
    sleepAsTheLoopSays();
    ASSERT_TRUE(loop.runFrame());
    EXPECT_TRUE(done) << "the first frame after the wait";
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

TEST_F(WindowLoopTest, ClosingTheWindowEndsTheLoop) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    EXPECT_FALSE(loop.runFrame());
}

}  // namespace
}  // namespace kel
