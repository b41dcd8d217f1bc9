// The window loop on SDL's dummy video driver: it rests when nothing changes, tells
// how long it may sleep, and gives the slept time to the engine when it wakes.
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
    SdlWindowLoop loop{engine, "test"};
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

TEST_F(WindowLoopTest, ClosingTheWindowEndsTheLoop) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    EXPECT_FALSE(loop.runFrame());
}

}  // namespace
}  // namespace kel
