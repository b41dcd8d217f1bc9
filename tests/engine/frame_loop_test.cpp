/*
 * Drives a test engine one frame at a time and checks when scripts start, update and are
 * destroyed, which object takes a press, what the draw list holds and how soon the engine has work
 * due. Scripts append strings to one log in the fixture, and frame() clears it, runs a frame and
 * hands back what was written, so an expected log is the exact order of calls in that frame.
 * Whatever is logged between two frames is dropped. The scene and pointer fixtures extend the same
 * base with registered scenes and a trace, or with boxes that can be pressed.
 */
#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/engine/engine.h"
#include "tests/support/test_engine.h"

namespace kel {
namespace {

using Log = std::vector<std::string>;

// Writes "<label>.<call>" for every call the engine makes, and runs an optional
// action inside start() or update().
class Recorder : public Cloneable<Recorder, ScriptComponent> {
public:
    // The log is borrowed and has to outlive the recorder; recorders of one test share it, which
    // is what makes their calls comparable in order.
    Recorder(Log* log, std::string label) : log_(log), label_(std::move(label)) {}

    // Each hook is optional and runs after its own call has been logged, so whatever the hook
    // causes to be logged comes later in the list. Tests may swap a hook between frames or set it
    // to nullptr to stop it.
    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onDestroy;

    void start() override {
        log_->push_back(label_ + ".start");
        if (onStart) onStart();
    }
    void update() override {
        log_->push_back(label_ + ".update");
        if (onUpdate) onUpdate();
    }
    void onPointerPressed() override { log_->push_back(label_ + ".pressed"); }
    void onPointerReleased() override { log_->push_back(label_ + ".released"); }
    void onDestroyed() override {
        log_->push_back(label_ + ".destroyed");
        if (onDestroy) onDestroy();
    }

private:
    Log* log_;
    std::string label_;
};

// Compares addresses, so a second object with the same name would not count as a match.
bool contains(const std::vector<SceneObject*>& objects, const SceneObject* o) {
    return std::find(objects.begin(), objects.end(), o) != objects.end();
}

class FrameLoopTest : public ::testing::Test {
protected:
    // An object named `name` with a recorder labelled the same.
    Recorder& recorded(const std::string& name) {
        // Returns the recorder rather than the object because tests mostly need its hooks; the
        // object is reached through object() or by name with find().
        return engine.createObject(name).add<Recorder>(&log, name);
    }
    // What the engine logged in one frame.
    Log frame(std::vector<Touch> touches = {}) {
        // Clearing first keeps entries from setup or an earlier frame out of the result. The
        // exchange leaves an empty log behind. With the default argument the frame has no touches
        // at all, which also ends a press that is still held.
        log.clear();
        te.frame(std::move(touches));
        return std::exchange(log, {});
    }

    // Must stay declared before the reference below, which is bound from it when the fixture is
    // constructed.
    test::TestEngine te;
    Engine& engine = *te.engine;
    Log log;
};

// Starting is a pass of its own: b.start comes before a.update although a was attached first. The
// second frame has no start lines, so a script starts once.
TEST_F(FrameLoopTest, EveryScriptStartsBeforeAnyUpdateInTheFirstFrame) {
    recorded("a");
    recorded("b");
    EXPECT_EQ(frame(), (Log{"a.start", "b.start", "a.update", "b.update"}));
    EXPECT_EQ(frame(), (Log{"a.update", "b.update"}));
    EXPECT_TRUE(engine.find("a")->get<Recorder>()->hasStarted());
}

// Objects are created as first, second, but scripts are attached as second.1, first.1, second.2.
// The log follows the attachments, neither the creation of the objects nor a grouping by object,
// and both passes use the same order.
TEST_F(FrameLoopTest, ScriptsRunInTheOrderTheyWereAttached) {
    SceneObject& first = engine.createObject("first");
    SceneObject& second = engine.createObject("second");
    second.add<Recorder>(&log, "second.1");
    first.add<Recorder>(&log, "first.1");
    second.add<Recorder>(&log, "second.2");
    EXPECT_EQ(frame(), (Log{"second.1.start", "first.1.start", "second.2.start", "second.1.update",
                            "first.1.update", "second.2.update"}));
}

// The start pass picks up scripts added while it runs, so early starts and updates in frame 1. The
// update pass does not: late, made during frame 1, first appears as late.start in frame 2. The
// check on frameCount() keeps maker from making another late in each later frame.
TEST_F(FrameLoopTest, AnObjectMadeInUpdateStartsNextFrameButOneMadeInStartStartsAtOnce) {
    auto& maker = recorded("maker");
    maker.onStart = [&] { recorded("early"); };
    maker.onUpdate = [&] {
        if (engine.frameCount() == 1) recorded("late");
    };
    EXPECT_EQ(frame(), (Log{"maker.start", "early.start", "maker.update", "early.update"}));
    EXPECT_EQ(frame(), (Log{"late.start", "maker.update", "early.update", "late.update"}));
}

// The killer is attached first, so it destroys the victim before the victim's turn in the same
// update pass. Neither victim nor child updates after that, yet their onDestroyed calls wait until
// the bystander has updated, and the parent's comes before the child's.
TEST_F(FrameLoopTest, DestroyTakesEffectAtTheEndOfTheFrame) {
    auto& killer = recorded("killer");
    recorded("victim");
    SceneObject& victim = *engine.find("victim");
    SceneObject& child = engine.createObject("child");
    child.add<Recorder>(&log, "child");
    child.setParent(&victim);
    recorded("bystander");
    const ObjectHandle victimHandle = engine.handle(victim);
    const ObjectHandle childHandle = engine.handle(child);
    frame();

    // Each flag starts at the opposite of what is expected below, so the test fails if the hook
    // never runs.
    bool sawHandle = true, sawFound = true, sawListed = true, sawChildDestroyed = false;
    std::string nameDuringFrame;
    killer.onUpdate = [&] {
        engine.destroy(victim);
        // The object stays readable for the rest of the frame, but no longer counts as live.
        nameDuringFrame = victim.name();
        sawChildDestroyed = child.isDestroyed();
        sawHandle = static_cast<bool>(victimHandle);
        sawFound = engine.find("victim") != nullptr;
        sawListed = contains(engine.liveObjects(), &victim);
    };
    EXPECT_EQ(frame(), (Log{"killer.update", "bystander.update", "victim.destroyed", "child.destroyed"}));
    EXPECT_EQ(nameDuringFrame, "victim");
    EXPECT_TRUE(sawChildDestroyed);
    EXPECT_FALSE(sawHandle);
    EXPECT_FALSE(sawFound);
    EXPECT_FALSE(sawListed);

    const auto live = engine.liveObjects();
    // The killer and the bystander remain; the child went with its parent though only the parent
    // was passed to destroy().
    EXPECT_EQ(live.size(), 2u);
    EXPECT_EQ(engine.find("child"), nullptr);
    EXPECT_FALSE(victimHandle);
    EXPECT_FALSE(childHandle);
    EXPECT_EQ(victimHandle.get(), nullptr);

    // The hook refers to the victim, which is gone once the frame has ended, so it has to be
    // removed before another frame runs.
    killer.onUpdate = nullptr;
    EXPECT_EQ(frame(), (Log{"killer.update", "bystander.update"}));
}

// Destruction goes down the hierarchy, not up: the parent stays live, and after the frame its list
// of children no longer holds the destroyed child.
TEST_F(FrameLoopTest, DestroyingAChildAloneDetachesItFromItsParent) {
    SceneObject& parent = engine.createObject("parent");
    SceneObject& child = engine.createObject("child");
    child.setParent(&parent);
    engine.destroy(child);
    frame();
    EXPECT_TRUE(parent.children().empty());
    EXPECT_EQ(engine.liveObjects(), (std::vector<SceneObject*>{&parent}));
}

// First is destroyed between frames, so it gets no update in the next one, while second still
// does. Second is only destroyed by first's onDestroyed at the end of that frame, and it is
// removed there too instead of waiting a frame, leaving the scene empty.
TEST_F(FrameLoopTest, ObjectsDestroyedFromOnDestroyedGoInTheSameFrame) {
    auto& first = recorded("first");
    recorded("second");
    first.onDestroy = [&] { engine.destroy(*engine.find("second")); };
    frame();
    engine.destroy(*engine.find("first"));
    EXPECT_EQ(frame(), (Log{"second.update", "first.destroyed", "second.destroyed"}));
    EXPECT_TRUE(engine.liveObjects().empty());
}

// Registers two scenes but loads neither, so each test decides when a load happens. The first
// scene holds a kept pair and an ordinary pair, parent and child each, to show what a load
// removes.
class SceneLoadTest : public FrameLoopTest {
protected:
    void SetUp() override {
        // Enabled before any load so that the very first scene event is in the trace.
        engine.trace().enable(trace);
        engine.registerScene("first", [this](Engine& e) {
            auto& keeper = recorded("keeper");
            // Only the parent is marked as kept. Its child is attached below it afterwards and has
            // to survive through the parent alone.
            e.keepAcrossSceneLoads(keeper.object());
            SceneObject& keeperChild = e.createObject("keeperChild");
            keeperChild.setParent(&keeper.object());
            keeperChild.add<Recorder>(&log, "keeperChild");
            SceneObject& old = recorded("old").object();
            SceneObject& oldChild = e.createObject("oldChild");
            oldChild.add<Recorder>(&log, "oldChild");
            oldChild.setParent(&old);
        });
        engine.registerScene("second", [this](Engine& e) {
            // Logging from inside the builder shows where it runs among the other calls, namely
            // after the old scene's onDestroyed calls. The name has already changed by then.
            log.push_back("build second");
            EXPECT_EQ(e.sceneName(), "second");
            recorded("fresh");
        });
    }

    // (frame, name) of every scene event in the trace.
    std::vector<std::pair<long, std::string>> sceneEvents() const {
        std::vector<std::pair<long, std::string>> out;
        // Reads a copy of the trace text, so calling this does not consume anything and it can be
        // called again later in a test.
        std::istringstream lines(trace.str());
        for (std::string line; std::getline(lines, line);) {
            const auto j = nlohmann::json::parse(line);
            // The trace may hold other kinds of events; the frame and name are read only from
            // lines that are scene events.
            if (j.at("event") == "scene") out.emplace_back(j.at("frame").get<long>(), j.at("name").get<std::string>());
        }
        return out;
    }

    // Receives the trace as one JSON object per line.
    std::ostringstream trace;
};

// A load asked for before the first frame is in place for that frame, whose scripts start and
// update in it. A load asked for during an update waits: the old scene finishes its updates, then
// its objects are destroyed and the new scene is built at the end of the same frame.
TEST_F(SceneLoadTest, ALoadTakesEffectAfterTheFrameAndKeepsOnlyTheKeptObjects) {
    engine.loadScene("first");
    EXPECT_EQ(frame(), (Log{"keeper.start", "keeperChild.start", "old.start", "oldChild.start",
                            "keeper.update", "keeperChild.update", "old.update", "oldChild.update"}));
    EXPECT_EQ(engine.sceneName(), "first");

    // This reference stays usable after the load because the keeper is carried over.
    auto& keeper = *engine.find("keeper")->get<Recorder>();
    std::string sceneDuringFrame;
    keeper.onUpdate = [&] {
        engine.loadScene("second");
        sceneDuringFrame = engine.sceneName();
    };
    const ObjectHandle old = engine.handle(*engine.find("old"));
    const Log loadFrame = frame();
    // Without this the keeper would ask for the second scene again in the next frame.
    keeper.onUpdate = nullptr;

    EXPECT_EQ(sceneDuringFrame, "first");
    EXPECT_EQ(loadFrame, (Log{"keeper.update", "keeperChild.update", "old.update", "oldChild.update",
                              "old.destroyed", "oldChild.destroyed", "build second"}));
    EXPECT_EQ(engine.sceneName(), "second");
    EXPECT_FALSE(old);
    EXPECT_EQ(engine.find("oldChild"), nullptr);
    ASSERT_NE(engine.find("fresh"), nullptr);
    // The builder ran at the end of the frame, after the start pass, so the new script exists but
    // has not started.
    EXPECT_FALSE(engine.find("fresh")->get<Recorder>()->hasStarted());
    ASSERT_NE(engine.find("keeperChild"), nullptr);
    EXPECT_EQ(engine.find("keeperChild")->parent(), engine.find("keeper"));

    // The new scene starts in the next frame; the kept objects just go on.
    EXPECT_EQ(frame(), (Log{"fresh.start", "keeper.update", "keeperChild.update", "fresh.update"}));
    // The second load was asked for and built in frame 2 but is recorded with 3, the first frame
    // in which its scripts run. In the same way the first scene is recorded with 1.
    EXPECT_EQ(sceneEvents(), (std::vector<std::pair<long, std::string>>{{1, "first"}, {3, "second"}}));
}

// The unknown name is refused by loadScene() itself, not later by the frame, and no load stays
// pending: the next frame leaves the scene, its objects and the trace as they were.
TEST_F(SceneLoadTest, LoadingAnUnknownSceneThrowsAndChangesNothing) {
    engine.loadScene("first");
    frame();
    EXPECT_THROW(engine.loadScene("third"), std::invalid_argument);
    frame();
    EXPECT_EQ(engine.sceneName(), "first");
    EXPECT_NE(engine.find("old"), nullptr);
    EXPECT_EQ(sceneEvents().size(), 1u);
}

// The child is active itself but held back by its inactive parent. A script that starts late keeps
// its place by attachment, so sleeper.start and sleeper.update come ahead of the others. Switching
// off and on again resumes updates without a second start.
TEST_F(FrameLoopTest, InactiveObjectsNeitherStartNorUpdateUntilActivated) {
    SceneObject& sleeper = recorded("sleeper").object();
    sleeper.setActive(false);
    SceneObject& parent = engine.createObject("parent");
    parent.setActive(false);
    SceneObject& child = recorded("child").object();
    child.setParent(&parent);
    recorded("awake");

    EXPECT_EQ(frame(), (Log{"awake.start", "awake.update"}));
    EXPECT_EQ(frame(), (Log{"awake.update"}));
    EXPECT_FALSE(sleeper.get<Recorder>()->hasStarted());

    parent.setActive(true);
    EXPECT_EQ(frame(), (Log{"child.start", "child.update", "awake.update"}));
    sleeper.setActive(true);
    EXPECT_EQ(frame(), (Log{"sleeper.start", "sleeper.update", "child.update", "awake.update"}));
    sleeper.setActive(false);
    EXPECT_EQ(frame(), (Log{"child.update", "awake.update"}));
    sleeper.setActive(true);
    EXPECT_EQ(frame(), (Log{"sleeper.update", "child.update", "awake.update"}));
}

// The restriction applies to updates only: touch.start is logged in a frame without touches, but
// no touch.update. A finger that rests or moves does not count. In the last frame finger 0 moves
// while finger 1 begins, and that one beginning is enough.
TEST_F(FrameLoopTest, AScriptThatUpdatesOnlyWhenATouchBeginsIsLeftOutOfOtherFrames) {
    struct OnTouch : Recorder {
        using Recorder::Recorder;
        bool updatesOnlyWhenATouchBegins() const override { return true; }
    };
    recorded("every");
    engine.createObject("touch").add<OnTouch>(&log, "touch");
    EXPECT_EQ(frame(), (Log{"every.start", "touch.start", "every.update"}));
    EXPECT_EQ(frame({{0, TouchPhase::Began, {10, 10}}}), (Log{"every.update", "touch.update"}));
    EXPECT_EQ(frame({{0, TouchPhase::Stationary, {10, 10}}}), (Log{"every.update"}));
    EXPECT_EQ(frame({{0, TouchPhase::Moved, {20, 10}}, {1, TouchPhase::Began, {30, 10}}}),
              (Log{"every.update", "touch.update"}))
        << "any touch that begins";
}

// Nobody calls setActive() on the child. Leaving the inactive parent is enough to make it run, so
// a change of parent has to be treated like a change of activity.
TEST_F(FrameLoopTest, AChildTakenFromAnInactiveParentStartsInTheNextFrame) {
    SceneObject& parent = engine.createObject("parent");
    parent.setActive(false);
    SceneObject& child = recorded("child").object();
    child.setParent(&parent);
    EXPECT_EQ(frame(), Log{});
    child.setParent(nullptr);
    EXPECT_EQ(frame(), (Log{"child.start", "child.update"}));
}

// Pointer reports: presses and releases only, so updates stay out of the log.
class PointerTest : public FrameLoopTest {
protected:
    class Reporter : public Cloneable<Reporter, ScriptComponent> {
    public:
        Reporter(Log* log, std::string label) : log_(log), label_(std::move(label)) {}
        void onPointerPressed() override { log_->push_back(label_ + ".pressed"); }
        void onPointerReleased() override { log_->push_back(label_ + ".released"); }

    private:
        Log* log_;
        std::string label_;
    };

    // A 2 × 2 box at `at` drawn at `order`.
    SceneObject& button(const std::string& name, Vec2 at, int order) {
        SceneObject& o = engine.createObject(name);
        o.setPosition({at.x, at.y, 0});
        // Sprites here have 100 pixels to a unit, so 200 × 200 pixels cover the same 2 × 2 area as
        // the collider. A button at x = 0 reaches from -1 to 1.
        o.add<SpriteRenderer>(test::blankSprite(200, 200), order);
        o.add<BoxCollider>(Vec2{2, 2});
        o.add<Reporter>(&log, name);
        return o;
    }
    // Each of these three runs a whole frame with the same touch id 0, so calls in sequence form
    // one gesture. Positions are given in the world and converted to the screen, where touches are
    // reported.
    Log press(Vec2 world) { return frame({{0, TouchPhase::Began, te.screenOf(world)}}); }
    Log hold(Vec2 world) { return frame({{0, TouchPhase::Moved, te.screenOf(world)}}); }
    Log release(Vec2 world) { return frame({{0, TouchPhase::Ended, te.screenOf(world)}}); }
};

// High covers x from -1 to 1 and low from -0.5 to 1.5. At 0.25 both are under the pointer and
// order 5 wins over 2; at 1.25 only low is. Running both attachment orders shows that attachment
// does not decide when the drawing orders differ.
TEST_F(PointerTest, ThePressGoesToTheTopmostObjectWhateverTheAttachmentOrder) {
    for (const bool highFirst : {true, false}) {
        SCOPED_TRACE(highFirst ? "high attached first" : "low attached first");
        if (highFirst) {
            button("high", {0, 0}, 5);
            button("low", {0.5f, 0}, 2);
        } else {
            button("low", {0.5f, 0}, 2);
            button("high", {0, 0}, 5);
        }
        EXPECT_EQ(press({0.25f, 0}), (Log{"high.pressed"}));
        EXPECT_EQ(release({0.25f, 0}), (Log{"high.released"}));
        // Where only the low one is, it gets the press.
        EXPECT_EQ(press({1.25f, 0}), (Log{"low.pressed"}));
        EXPECT_EQ(release({1.25f, 0}), (Log{"low.released"}));
        // Empties the scene for the second round; the frame that follows carries out the
        // destruction.
        for (SceneObject* o : engine.liveObjects()) engine.destroy(*o);
        frame();
    }
}

// Of two overlapping objects at the same drawing order, the one attached later is
// drawn over the other, and it takes the press.
TEST_F(PointerTest, OfEqualOrdersThePressGoesToTheObjectDrawnOnTop) {
    button("beneath", {0, 0}, 3);
    button("on top", {0.5f, 0}, 3);
    const std::vector<DrawItem>& drawn = engine.drawList();
    ASSERT_EQ(drawn.size(), 2u);
    // The left edges tell the two apart: -1 for the one beneath and -0.5 for the one on top.
    EXPECT_GT(drawn[1].world.minX, drawn[0].world.minX) << "the later one is drawn last, over the other";
    EXPECT_EQ(press({0.25f, 0}), (Log{"on top.pressed"}));
    EXPECT_EQ(release({0.25f, 0}), (Log{"on top.released"}));
}

// The box of b covers x from 2 to 4, so at 3 the pointer is over b and clear of a. The target is
// settled when the touch begins: b gets neither a press nor the release.
TEST_F(PointerTest, TheReleaseGoesToThePressedObjectEvenAfterThePointerMovedAway) {
    button("a", {0, 0}, 0);
    button("b", {3, 0}, 0);
    EXPECT_EQ(press({0, 0}), (Log{"a.pressed"}));
    EXPECT_EQ(hold({3, 0}), Log{});
    EXPECT_EQ(release({3, 0}), (Log{"a.released"}));
}

// The touch simply vanishes from the report without an Ended phase. The object is still released,
// and only once, as the second empty frame shows.
TEST_F(PointerTest, ALiftWithNoTouchesLeftAlsoEndsThePress) {
    button("a", {0, 0}, 0);
    press({0, 0});
    EXPECT_EQ(frame(), (Log{"a.released"}));
    EXPECT_EQ(frame(), Log{});
}

// At (3, 3) the touch begins outside the box, and sliding onto the object later does not turn it
// into a press.
TEST_F(PointerTest, APressOnNothingReportsNothingEvenWhenReleasedOverAnObject) {
    button("a", {0, 0}, 0);
    EXPECT_EQ(press({3, 3}), Log{});
    EXPECT_EQ(hold({0, 0}), Log{});
    EXPECT_EQ(release({0, 0}), Log{});
}

// Both hidden and doomed lie above under. Doomed is not removed until the end of the frame that
// delivers the press, yet it is already passed over.
TEST_F(PointerTest, InactiveAndDestroyedObjectsDoNotTakeThePress) {
    SceneObject& hidden = button("hidden", {0, 0}, 9);
    SceneObject& doomed = button("doomed", {0, 0}, 8);
    button("under", {0, 0}, 1);
    hidden.setActive(false);
    engine.destroy(doomed);
    EXPECT_EQ(press({0, 0}), (Log{"under.pressed"}));
    EXPECT_EQ(release({0, 0}), (Log{"under.released"}));
}

TEST_F(PointerTest, AHoldIsNotASecondPress) {
    button("a", {0, 0}, 0);
    EXPECT_EQ(press({0, 0}), (Log{"a.pressed"}));
    EXPECT_EQ(hold({0, 0}), Log{});
    EXPECT_EQ(hold({0.5f, 0}), Log{});
    EXPECT_EQ(release({0, 0}), (Log{"a.released"}));
}

// Objects are created in the reverse of the expected order among top and the ties, so only drawing
// order and then attachment can give the right list. The others are left out for one reason each:
// inactive, below an inactive parent, fully transparent, without a sprite, or a template.
TEST_F(FrameLoopTest, DrawListIsInDrawingOrderWithTiesInAttachmentOrderAndSkipsTheInvisible) {
    auto sprite = [](const std::string& name) { return test::blankSprite(100, 100, name); };
    SceneObject& top = engine.createObject("top");
    SceneObject& tieSecond = engine.createObject("tieSecond");
    SceneObject& tieFirst = engine.createObject("tieFirst");
    tieFirst.add<SpriteRenderer>(sprite("tieFirst"), 1);
    tieSecond.add<SpriteRenderer>(sprite("tieSecond"), 1);
    top.add<SpriteRenderer>(sprite("top"), 3);
    // A negative scale mirrors the sprite, which the list reports as a flip.
    top.setLocalScale({-1, 1, 1});
    engine.createObject("bottom").add<SpriteRenderer>(sprite("bottom"), -2);

    SceneObject& inactive = engine.createObject("inactive");
    inactive.add<SpriteRenderer>(sprite("inactive"), 0);
    inactive.setActive(false);
    SceneObject& hiddenParent = engine.createObject("hiddenParent");
    hiddenParent.setActive(false);
    SceneObject& hiddenChild = engine.createObject("hiddenChild");
    hiddenChild.add<SpriteRenderer>(sprite("hiddenChild"), 0);
    hiddenChild.setParent(&hiddenParent);
    engine.createObject("clear").add<SpriteRenderer>(sprite("clear"), 0).color.a = 0;
    SceneObject& doomed = engine.createObject("doomed");
    doomed.add<SpriteRenderer>(sprite("doomed"), 0);
    engine.createObject("empty").add<SpriteRenderer>();
    engine.createTemplate("template").add<SpriteRenderer>(sprite("template"), 0);

    auto names = [&] {
        std::vector<std::string> out;
        for (const DrawItem& item : engine.drawList()) out.push_back(item.texture->name());
        return out;
    };
    const std::vector<std::string> expected{"bottom", "tieFirst", "tieSecond", "top"};
    // Doomed is listed first to show that destroy() is what removes it. The list changes at once,
    // before the frame that carries out the destruction.
    EXPECT_EQ(names(), (std::vector<std::string>{"bottom", "doomed", "tieFirst", "tieSecond", "top"}));
    engine.destroy(doomed);
    EXPECT_EQ(names(), expected);
    frame();
    EXPECT_EQ(names(), expected);

    const auto items = engine.drawList();
    EXPECT_TRUE(items.back().flipX);
    EXPECT_FALSE(items.back().flipY);
    EXPECT_EQ(items.back().order, 3);
    // Although the scale is -1, the bounds stay in order, with the minimum below the maximum: 100
    // pixels give -0.5 to 0.5.
    EXPECT_FLOAT_EQ(items.back().world.minX, -0.5f);
    EXPECT_FLOAT_EQ(items.back().world.maxX, 0.5f);
    EXPECT_FALSE(items.front().flipX);
}

TEST_F(FrameLoopTest, ManyTiesKeepTheirAttachmentOrder) {
    // A few orders shared by many sprites, and orders spread wider than are counted into
    // runs, negative ones among them.
    for (const int distinct : {3, 300, 1024, 1025, 1500}) {
        SCOPED_TRACE(distinct);
        // The map goes through its orders from low to high and each vector keeps creation order,
        // so joining them gives the stable sort the draw list has to match.
        std::map<int, std::vector<std::string>> expected;
        std::vector<SceneObject*> made;
        for (int i = 0; i < 3 * distinct + 7; ++i) {
            const std::string name = "sprite" + std::to_string(i);
            // Since 7 shares no factor with any of the counts, every order from the range occurs.
            // With 3 the orders run -1, 0, 1, -1 and so on over 16 sprites; with 1025 they span
            // -512 to 512. Neighbours in attachment order thus rarely arrive sorted.
            const int order = (i * 7) % distinct - distinct / 2;
            SceneObject& o = engine.createObject(name);
            o.add<SpriteRenderer>(test::blankSprite(10, 10, name), order);
            made.push_back(&o);
            expected[order].push_back(name);
        }
        std::vector<std::string> all;
        for (const auto& [order, names] : expected) all.insert(all.end(), names.begin(), names.end());
        std::vector<std::string> drawn;
        for (const DrawItem& item : engine.drawList()) drawn.push_back(item.texture->name());
        EXPECT_EQ(drawn, all);
        for (SceneObject* o : made) engine.destroy(*o);
        frame();
    }
}

// Each step compares with the version just before it and only asks for a greater one, so how far a
// change moves it is left open.
TEST_F(FrameLoopTest, TheDrawListVersionMovesOnlyWhenTheListChanges) {
    SceneObject& a = engine.createObject("a");
    auto& renderer = a.add<SpriteRenderer>(test::blankSprite(10, 10, "a"), 0);
    engine.drawList();
    // Asks for the list first so that the version read belongs to an up-to-date list.
    const auto version = [&] {
        engine.drawList();
        return engine.drawListVersion();
    };
    const auto v0 = version();
    frame();
    EXPECT_EQ(version(), v0) << "nothing changed";
    a.setPosition({1, 0, 0});
    const auto v1 = version();
    EXPECT_GT(v1, v0) << "moved";
    renderer.color.a = 0.5f;
    const auto v2 = version();
    EXPECT_GT(v2, v1) << "tinted";
    engine.createObject("b").add<SpriteRenderer>(test::blankSprite(10, 10, "b"), 0);
    const auto v3 = version();
    EXPECT_GT(v3, v2) << "a sprite more";
    // Nothing about the sprite's place, colour or order changes here; committing its texture alone
    // has to move the version.
    renderer.sprite->texture->commit();
    EXPECT_GT(version(), v3) << "new pixels";
}

// First is attached first but begins at order 2, behind second at 1. Lowering it to 1 makes a tie
// that attachment decides, so comparing only the orders of the existing list would miss the
// change.
TEST_F(FrameLoopTest, AChangedDrawingOrderSortsAgainWithTiesInAttachmentOrder) {
    auto& first = engine.createObject("first").add<SpriteRenderer>(test::blankSprite(10, 10, "first"), 2);
    engine.createObject("second").add<SpriteRenderer>(test::blankSprite(10, 10, "second"), 1);
    const auto names = [&] {
        std::vector<std::string> out;
        for (const DrawItem& item : engine.drawList()) out.push_back(item.texture->name());
        return out;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"second", "first"}));
    first.order = 1;  // still in order by number, but the tie goes by attachment
    EXPECT_EQ(names(), (std::vector<std::string>{"first", "second"}));
    first.order = 0;
    EXPECT_EQ(names(), (std::vector<std::string>{"first", "second"}));
    first.order = 5;
    EXPECT_EQ(names(), (std::vector<std::string>{"second", "first"}));
}

// The flag is written through the pointer after the wait, so it has to outlive the routine.
Routine waitThen(float seconds, bool* done) {
    co_await WaitSeconds{seconds};
    *done = true;
}

// Never finishes by itself; it ends only when its owner is destroyed.
Routine everyFrame() {
    for (;;) co_await NextFrame{};
}

// The result is 0 when the next frame has work, a number of seconds when only a timer is running,
// and infinity when nothing is pending. A started script's plain updates do not count: after its
// first frame the owner leaves the result at infinity.
TEST_F(FrameLoopTest, SecondsUntilDueComesFromPendingWorkTimedRoutinesAndAdTimers) {
    constexpr double kNever = std::numeric_limits<double>::infinity();
    EXPECT_EQ(engine.secondsUntilDue(), kNever) << "an empty scene";
    SceneObject& owner = recorded("owner").object();
    EXPECT_EQ(engine.secondsUntilDue(), 0) << "a script waits to start";
    frame();
    EXPECT_EQ(engine.secondsUntilDue(), kNever);

    bool done = false;
    engine.startRoutine(owner, waitThen(2, &done));
    EXPECT_NEAR(engine.secondsUntilDue(), 2, 1e-3);
    // Frames last 1/60 second here, so 30 of them take half a second off the 2-second wait, and 90
    // more complete it.
    te.frames(30);
    EXPECT_NEAR(engine.secondsUntilDue(), 1.5, 1e-3);
    te.frames(90);
    EXPECT_TRUE(done);
    EXPECT_EQ(engine.secondsUntilDue(), kNever);

    te.ads->initialize("game", true);
    frame();
    // The ads start-up takes one second and one frame of it has passed, leaving about 0.983; the
    // 60 frames after that use it up.
    EXPECT_NEAR(engine.secondsUntilDue(), 1 - 1.0 / 60, 1e-3) << "the ads SDK finishes starting";
    te.frames(60);
    EXPECT_EQ(engine.secondsUntilDue(), kNever);

    engine.startRoutine(owner, everyFrame());
    EXPECT_EQ(engine.secondsUntilDue(), 0) << "a routine that runs every frame";
    engine.destroy(owner);
    frame();
    EXPECT_EQ(engine.secondsUntilDue(), kNever) << "it ended with its owner";

    // The object has no script, yet the switch alone makes the next frame due.
    engine.createObject("switch").setActive(false);
    EXPECT_EQ(engine.secondsUntilDue(), 0) << "switching objects may start scripts";
    frame();
    engine.registerScene("next", [](Engine&) {});
    engine.loadScene("next");
    EXPECT_EQ(engine.secondsUntilDue(), 0) << "a scene load is pending";
}

}  // namespace
}  // namespace kel
