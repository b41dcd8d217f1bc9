/*
 * Runs coroutine routines on a test engine and checks when each of their steps happens. The
 * routines append texts with the current frame number to a list, which the tests compare with the
 * expected order. The first step runs inside startRoutine, and later steps come from the engine's
 * frames, after that frame's script updates. The other tests cover the order between routines, the
 * end of a routine together with its owner, and where an exception comes out.
 */
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "tests/support/test_engine.h"

namespace kel {
namespace {

using Marks = std::vector<std::string>;

// A routine that notes the frame of each of its steps.
Routine waits(Engine& engine, Marks& marks, float seconds) {
    // Both references are kept in the coroutine's frame, so the engine and the list must outlive
    // every step of the routine.
    marks.push_back("first step in frame " + std::to_string(engine.frameCount()));
    co_await WaitSeconds{seconds};
    marks.push_back("after the wait in frame " + std::to_string(engine.frameCount()));
    co_await NextFrame{};
    marks.push_back("next step in frame " + std::to_string(engine.frameCount()));
}

// Counts its own steps until it is stopped; the guard notes when the routine's frame goes.
struct Guard {
    // Must stay valid until the guard dies. The engine outlives the tests' local bools, so a test
    // has to see the routine dropped before it returns.
    bool* gone;
    // Destroying a suspended coroutine runs the destructors of its live locals, which makes the
    // end of an endless routine visible.
    ~Guard() { *gone = true; }
};
Routine forever(int& steps, bool& gone) {
    // Lives in the coroutine's frame across every suspension. As the loop never ends, only
    // destroying that frame sets gone.
    Guard guard{&gone};
    for (;;) {
        // Counts before suspending, so steps is already 1 when startRoutine returns.
        ++steps;
        co_await NextFrame{};
    }
}

class RoutineTest : public ::testing::Test {
protected:
    test::TestEngine te;
    // Refers into te, so te has to be declared first.
    Engine& engine = *te.engine;
    Marks marks;
};

TEST_F(RoutineTest, TheFirstStepRunsAtOnce) {
    SceneObject& owner = engine.createObject("owner");
    engine.startRoutine(owner, waits(engine, marks, 0.5f));
    // No frame has been stepped yet, so the mark can only come from startRoutine itself.
    EXPECT_EQ(marks, (Marks{"first step in frame 0"}));
}

struct WaitCase {
    float seconds;
    // The frame in which the wait ends, counted from a start in frame 0: 0.5 s × 60 = 30.
    int frames;
};

TEST_F(RoutineTest, AWaitEndsAfterItsLengthInFramesOfASixtiethOfASecond) {
    const WaitCase cases[] = {{0.5f, 30}, {1.0f, 60}, {0.25f, 15}, {0.1f, 6}, {2.0f, 120}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seconds << " s");
        // A new engine for each case, so that frame numbers begin at 0 again.
        test::TestEngine fresh;
        Marks m;
        SceneObject& owner = fresh.engine->createObject("owner");
        fresh.engine->startRoutine(owner, waits(*fresh.engine, m, c.seconds));
        // Stops one frame short: for 0.5 s, 29 frames leave only the first mark and the 30th adds
        // the second.
        fresh.frames(c.frames - 1);
        EXPECT_EQ(m.size(), 1u) << "resumed early";
        fresh.frame();
        EXPECT_EQ(m, (Marks{"first step in frame 0", "after the wait in frame " + std::to_string(c.frames)}));
        fresh.frame();
        ASSERT_EQ(m.size(), 3u);
        EXPECT_EQ(m[2], "next step in frame " + std::to_string(c.frames + 1));
    }
}

// Frames of a measured length, whose sum in floating point falls a hair short of the
// wait: the routine still resumes in the frame that reaches it, not one later.
TEST_F(RoutineTest, AWaitOverRealFrameLengthsEndsInTheFrameThatReachesIt) {
    const struct {
        float frame, wait;
        int frames;
    } cases[] = {{0.1f, 0.3f, 3}, {0.05f, 0.15f, 3}, {0.2f, 0.6f, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frame << " s frames, a " << c.wait << " s wait");
        test::TestEngine fresh;
        Marks m;
        SceneObject& owner = fresh.engine->createObject("owner");
        fresh.engine->startRoutine(owner, waits(*fresh.engine, m, c.wait));
        // Passes the frame length by hand instead of using the helper's sixtieth of a second.
        for (int k = 0; k < c.frames; ++k) fresh.engine->step({}, c.frame);
        // With frames of 0.1 s and a wait of 0.3 s the mark must say frame 3; a 4 would mean that
        // rounding had cost a frame.
        EXPECT_EQ(m, (Marks{"first step in frame 0", "after the wait in frame " + std::to_string(c.frames)}));
    }
}

// Starts its routine from start(), as scripts do.
class Pulse : public Cloneable<Pulse, ScriptComponent> {
public:
    explicit Pulse(Marks* marks) : marks_(marks) {}
    // The first step runs inside this call, so "begin" comes before the "update" of the same
    // frame.
    void start() override { engine().startRoutine(object(), run()); }
    void update() override { marks_->push_back("update " + std::to_string(engine().frameCount())); }

private:
    // The coroutine keeps using this component through its this pointer. Making object() the owner
    // keeps it from being resumed once the object is destroyed.
    Routine run() {
        marks_->push_back("begin " + std::to_string(engine().frameCount()));
        co_await WaitSeconds{0.5f};
        marks_->push_back("half a second " + std::to_string(engine().frameCount()));
        co_await NextFrame{};
        marks_->push_back("next frame " + std::to_string(engine().frameCount()));
    }
    Marks* marks_;
};

// Adding the component does not start it; the first frame does. The wait therefore begins in frame
// 1 and ends in frame 1 + 30 = 31.
TEST_F(RoutineTest, AMemberRoutineStartedInStartWaitsThirtyFramesFromThatFrame) {
    engine.createObject("pulse").add<Pulse>(&marks);
    te.frame();
    EXPECT_EQ(marks, (Marks{"begin 1", "update 1"}));
    marks.clear();
    te.frames(29);
    Marks updatesOnly;
    for (int f = 2; f <= 30; ++f) updatesOnly.push_back("update " + std::to_string(f));
    EXPECT_EQ(marks, updatesOnly);
    marks.clear();
    te.frame();
    // Routines go on after the frame's updates.
    EXPECT_EQ(marks, (Marks{"update 31", "half a second 31"}));
    marks.clear();
    te.frame();
    EXPECT_EQ(marks, (Marks{"update 32", "next frame 32"}));
}

TEST_F(RoutineTest, RoutinesResumeInTheOrderTheyWereStarted) {
    SceneObject& a = engine.createObject("a");
    SceneObject& b = engine.createObject("b");
    // Captures nothing on purpose of lifetime: a coroutine reaches captures through the lambda
    // object, while parameters are kept in its own frame. The name is taken by value for the same
    // reason.
    auto step = [](Marks& m, std::string name) -> Routine {
        m.push_back(name + " 1");
        co_await NextFrame{};
        m.push_back(name + " 2");
    };
    // Started in the opposite order to the objects' creation, so the two orders cannot be
    // confused.
    engine.startRoutine(b, step(marks, "b"));
    engine.startRoutine(a, step(marks, "a"));
    te.frame();
    EXPECT_EQ(marks, (Marks{"b 1", "a 1", "b 2", "a 2"}));
}

TEST_F(RoutineTest, ARoutineStartedDuringAFrameTakesItsNextStepInTheNextFrame) {
    class Starter : public Cloneable<Starter, ScriptComponent> {
    public:
        explicit Starter(Marks* marks) : marks_(marks) {}
        void update() override {
            // Updates come before the routines in a frame, so this routine is already known when
            // frame 2 resumes routines, yet it must wait for frame 3.
            if (engine().frameCount() == 2) engine().startRoutine(object(), run());
        }

    private:
        Routine run() {
            marks_->push_back("step 1 in frame " + std::to_string(engine().frameCount()));
            co_await NextFrame{};
            marks_->push_back("step 2 in frame " + std::to_string(engine().frameCount()));
        }
        Marks* marks_;
    };
    engine.createObject("starter").add<Starter>(&marks);
    te.frames(2);
    EXPECT_EQ(marks, (Marks{"step 1 in frame 2"}));
    te.frame();
    EXPECT_EQ(marks, (Marks{"step 1 in frame 2", "step 2 in frame 3"}));
}

TEST_F(RoutineTest, ARoutineEndsWithItsOwner) {
    SceneObject& owner = engine.createObject("owner");
    int steps = 0;
    bool gone = false;
    engine.startRoutine(owner, forever(steps, gone));
    te.frames(3);
    // One step at the start and one in each of the three frames.
    EXPECT_EQ(steps, 4);

    // Destroyed during the frame, before the routines run: this frame's step does not come.
    class Destroyer : public Cloneable<Destroyer, ScriptComponent> {
    public:
        explicit Destroyer(SceneObject* target) : target_(target) {}
        void update() override {
            // Clears the pointer while destroying, so later updates do not touch the object again.
            if (target_) engine().destroy(*std::exchange(target_, nullptr));
        }

    private:
        SceneObject* target_;
    };
    engine.createObject("destroyer").add<Destroyer>(&owner);
    te.frame();
    EXPECT_EQ(steps, 4);
    EXPECT_TRUE(gone);
    te.frames(3);
    EXPECT_EQ(steps, 4);
}

TEST_F(RoutineTest, ARoutineThatDestroysItsOwnerIsNotResumedAgain) {
    SceneObject& owner = engine.createObject("owner");
    auto selfDestruct = [](Engine& e, SceneObject& o, Marks& m) -> Routine {
        co_await NextFrame{};
        m.push_back("destroying");
        e.destroy(o);
        // Suspends after its owner was destroyed from within this very step; the frames that
        // follow must not resume it.
        co_await NextFrame{};
        m.push_back("after destroy");
    };
    engine.startRoutine(owner, selfDestruct(engine, owner, marks));
    te.frames(4);
    EXPECT_EQ(marks, (Marks{"destroying"}));
    EXPECT_TRUE(engine.liveObjects().empty());
}

TEST_F(RoutineTest, ARoutineStartedOnADestroyedObjectIsNeverResumed) {
    SceneObject& owner = engine.createObject("owner");
    engine.destroy(owner);
    int steps = 0;
    bool gone = false;
    engine.startRoutine(owner, forever(steps, gone));
    // The first step still runs at once, even though the owner is already destroyed.
    EXPECT_EQ(steps, 1);
    te.frames(2);
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(gone);
}

TEST_F(RoutineTest, AnExceptionInALaterStepComesOutOfStep) {
    SceneObject& owner = engine.createObject("owner");
    auto failing = []() -> Routine {
        co_await WaitSeconds{0.1f};
        throw std::runtime_error("routine failed");
    };
    engine.startRoutine(owner, failing());
    // The wait of 0.1 s takes 6 frames, so five pass quietly and the sixth resumes the routine
    // into its throw.
    te.frames(5);
    EXPECT_THROW(te.frame(), std::runtime_error);
}

TEST_F(RoutineTest, AnExceptionInTheFirstStepComesOutOfTheFrameThatStartedIt) {
    class Starter : public Cloneable<Starter, ScriptComponent> {
    public:
        void start() override { engine().startRoutine(object(), fail()); }

    private:
        static Routine fail() {
            throw std::logic_error("bad first step");
            // Never reached, but it makes the function a coroutine. Without it the throw would
            // leave the plain call to fail(), before startRoutine was entered.
            co_return;
        }
    };
    engine.createObject("starter").add<Starter>();
    EXPECT_THROW(te.frame(), std::logic_error);
}

}  // namespace
}  // namespace kel
