/*
 * Feeds finger events to the touch tracker and checks the touches and the pointer it reports per
 * frame. Finger calls made between two nextFrame() calls are gathered, and nextFrame() reports one
 * phase per finger and moves the tracker on, so the number and order of nextFrame() calls matter
 * as much as the events. Some tests flatten the frame into Seen values and compare those; two
 * others hand the frames to Input and check the press and release a game would read.
 */
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/input.h"
#include "platform/engine/touch_tracker.h"

namespace kel {
namespace {

// A touch cut down to the fields compared here. The defaulted == compares the floats exactly,
// which suits small whole coordinates that pass through unchanged.
struct Seen {
    int fingerId;
    TouchPhase phase;
    float x, y;
    friend bool operator==(const Seen&, const Seen&) = default;
};

// Keeps the order of the frame's touches, so comparing the result with a list also checks which
// finger comes first.
std::vector<Seen> seen(const FrameInput& frame) {
    std::vector<Seen> out;
    for (const Touch& t : frame.touches) out.push_back({t.fingerId, t.phase, t.position.x, t.position.y});
    return out;
}

// Lets a failed comparison print readable touches. The names are indexed by the phase's numeric
// value, so they must stand in the enum's order, and a new phase needs a name here.
std::ostream& operator<<(std::ostream& os, const Seen& s) {
    static const char* names[] = {"Began", "Moved", "Stationary", "Ended"};
    return os << "{finger " << s.fingerId << ' ' << names[static_cast<int>(s.phase)] << " at " << s.x
              << ", " << s.y << '}';
}

using P = TouchPhase;

TEST(TouchTrackerTest, AFingerGoesThroughBeganStationaryMovedEndedThenIsGone) {
    TouchTracker tracker;
    EXPECT_TRUE(tracker.nextFrame().touches.empty());

    tracker.fingerDown(3, {10, 20});
    EXPECT_TRUE(tracker.anyDown());
    EXPECT_EQ(seen(tracker.nextFrame()), (std::vector<Seen>{{3, P::Began, 10, 20}}));
    EXPECT_EQ(seen(tracker.nextFrame()), (std::vector<Seen>{{3, P::Stationary, 10, 20}}));
    tracker.fingerMove(3, {15, 25});
    EXPECT_EQ(seen(tracker.nextFrame()), (std::vector<Seen>{{3, P::Moved, 15, 25}}));
    EXPECT_EQ(seen(tracker.nextFrame()), (std::vector<Seen>{{3, P::Stationary, 15, 25}}));
    // A move and a lift in the same frame give a single Ended touch, which carries the moved
    // position 16, 26.
    tracker.fingerMove(3, {16, 26});
    tracker.fingerUp(3);
    EXPECT_EQ(seen(tracker.nextFrame()), (std::vector<Seen>{{3, P::Ended, 16, 26}}));
    EXPECT_FALSE(tracker.anyDown());
    EXPECT_TRUE(tracker.nextFrame().touches.empty());
}

TEST(TouchTrackerTest, AFingerLiftedInTheFrameItCameDownStillShowsBeganFirst) {
    TouchTracker tracker;
    tracker.fingerDown(0, {5, 5});
    // The lift is held back for one frame: the first nextFrame() shows Began, the second Ended.
    tracker.fingerUp(0);
    EXPECT_EQ(seen(tracker.nextFrame()), (std::vector<Seen>{{0, P::Began, 5, 5}}));
    EXPECT_EQ(seen(tracker.nextFrame()), (std::vector<Seen>{{0, P::Ended, 5, 5}}));
    EXPECT_TRUE(tracker.nextFrame().touches.empty());
}

TEST(TouchTrackerTest, TwoFingersAreTrackedApartAndThePointerFollowsTheFirst) {
    TouchTracker tracker;
    tracker.fingerDown(0, {10, 10});
    FrameInput f = tracker.nextFrame();
    EXPECT_FLOAT_EQ(f.pointer.x, 10);
    EXPECT_TRUE(f.pointerDown);

    tracker.fingerDown(1, {40, 50});
    tracker.fingerMove(1, {50, 60});  // still Began: it came down in this frame
    // Finger 0 moves after finger 1 came down, yet it stays first in the list and keeps the
    // pointer.
    tracker.fingerMove(0, {12, 14});
    f = tracker.nextFrame();
    EXPECT_EQ(seen(f), (std::vector<Seen>{{0, P::Moved, 12, 14}, {1, P::Began, 50, 60}}));
    EXPECT_FLOAT_EQ(f.pointer.x, 12);
    EXPECT_FLOAT_EQ(f.pointer.y, 14);
    EXPECT_TRUE(f.pointerDown);

    tracker.fingerMove(1, {55, 65});
    f = tracker.nextFrame();
    EXPECT_EQ(seen(f), (std::vector<Seen>{{0, P::Stationary, 12, 14}, {1, P::Moved, 55, 65}}));
    EXPECT_FLOAT_EQ(f.pointer.x, 12);

    // The lifted finger is listed once more as Ended, while finger 0 keeps the pointer down.
    tracker.fingerUp(1);
    f = tracker.nextFrame();
    EXPECT_EQ(seen(f), (std::vector<Seen>{{0, P::Stationary, 12, 14}, {1, P::Ended, 55, 65}}));
    EXPECT_TRUE(f.pointerDown);
    EXPECT_TRUE(tracker.anyDown());
    EXPECT_EQ(seen(tracker.nextFrame()), (std::vector<Seen>{{0, P::Stationary, 12, 14}}));
}

TEST(TouchTrackerTest, ThePointerIsUpInTheEndedFrameSoTheReleaseIsSeen) {
    TouchTracker tracker;
    Input input;
    tracker.fingerDown(0, {100, 200});
    input.beginFrame(tracker.nextFrame());
    EXPECT_TRUE(input.pointerPressedThisFrame());
    EXPECT_TRUE(input.pointerHeld());

    // A second frame with the finger at rest is neither a press nor a release, so both flags hold
    // for one frame only.
    input.beginFrame(tracker.nextFrame());
    EXPECT_FALSE(input.pointerPressedThisFrame());
    EXPECT_FALSE(input.pointerReleasedThisFrame());

    tracker.fingerMove(0, {120, 220});
    // The release frame must still carry the last move, so the pointer is up at 120, 220 and not
    // at the point of the press.
    tracker.fingerUp(0);
    input.beginFrame(tracker.nextFrame());
    EXPECT_FALSE(input.pointerHeld());
    EXPECT_TRUE(input.pointerReleasedThisFrame());
    EXPECT_FLOAT_EQ(input.pointerPosition().x, 120);
    EXPECT_FLOAT_EQ(input.pointerPosition().y, 220);

    // With no fingers the pointer stays where it was last.
    input.beginFrame(tracker.nextFrame());
    EXPECT_FALSE(input.pointerReleasedThisFrame());
    EXPECT_FLOAT_EQ(input.pointerPosition().x, 120);
}

TEST(TouchTrackerTest, ATapWithinOneFrameIsStillAPressAndThenARelease) {
    TouchTracker tracker;
    Input input;
    tracker.fingerDown(0, {30, 40});
    tracker.fingerUp(0);
    input.beginFrame(tracker.nextFrame());
    EXPECT_TRUE(input.pointerPressedThisFrame());
    input.beginFrame(tracker.nextFrame());
    EXPECT_TRUE(input.pointerReleasedThisFrame());
}

TEST(TouchTrackerTest, AFingerDownOutsideTheScreenIsNeverSeenWhileItIsHeld) {
    TouchTracker tracker;
    tracker.fingerDownOutside(1);
    tracker.fingerDown(2, {5, 6});
    EXPECT_TRUE(tracker.anyDown());
    FrameInput frame = tracker.nextFrame();
    EXPECT_EQ(seen(frame), (std::vector<Seen>{{2, P::Began, 5, 6}}));
    EXPECT_FLOAT_EQ(frame.pointer.x, 5) << "the pointer follows the first finger that reaches the screen";
    // Moving to a point on the screen does not make this finger appear: it began outside and stays
    // unseen until it is lifted.
    tracker.fingerMove(1, {50, 60});
    tracker.fingerUp(2);
    EXPECT_EQ(seen(tracker.nextFrame()), (std::vector<Seen>{{2, P::Ended, 5, 6}}));
    // Its lift gives no Ended touch either.
    tracker.fingerUp(1);
    frame = tracker.nextFrame();
    EXPECT_TRUE(frame.touches.empty());
    EXPECT_FALSE(frame.pointerDown);
    EXPECT_FALSE(tracker.anyDown());
}

TEST(TouchTrackerTest, LiftAllEndsEveryHeldFinger) {
    TouchTracker tracker;
    tracker.fingerDown(1, {1, 1});
    tracker.fingerDown(2, {2, 2});
    // Uses up the Began frame, so that the next one can show Ended.
    tracker.nextFrame();
    tracker.liftAll();
    EXPECT_EQ(seen(tracker.nextFrame()), (std::vector<Seen>{{1, P::Ended, 1, 1}, {2, P::Ended, 2, 2}}));
    EXPECT_FALSE(tracker.anyDown());
}

}  // namespace
}  // namespace kel
