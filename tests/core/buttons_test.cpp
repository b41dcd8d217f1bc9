/*
 * Sends touches to buttons in a small test scene and checks which of them click and what their
 * events carry. The fixture's recorder listens to the buttons and keeps each click with its
 * source, type, value and point. A call of frame() passes the touches of a single frame, so a long
 * press or a second finger is spelled out frame by frame, while tapWorld() makes a whole tap.
 */
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/buttons.h"
#include "tests/support/button_cases.h"
#include "tests/support/test_engine.h"

namespace {

using kel::SceneObject;
using kel::Touch;
using kel::TouchPhase;
using kel::Vec2;

using ButtonsTest = kel::test::ButtonFixture;
using Recorder = kel::test::ClickRecorder;

// The click comes in the frame the touch begins, not at its release, so holding, moving and
// lifting the finger must add nothing.
TEST_F(ButtonsTest, ATouchBeginningInsideClicksOnceHoweverLongItIsHeld) {
    button<HomeButtonClick>("home");
    te.frame({at({0.2f, -0.3f})});
    ASSERT_EQ(rec.clicks.size(), 1u);
    EXPECT_EQ(rec.clicks[0].source, "home");

    te.frame({at({0.2f, -0.3f}, TouchPhase::Stationary)});
    te.frame({at({0.2f, -0.3f}, TouchPhase::Stationary)});
    te.frame({at({0.1f, 0.1f}, TouchPhase::Moved)});
    te.frame({at({0.1f, 0.1f}, TouchPhase::Ended)});
    te.frames(2);
    EXPECT_EQ(rec.clicks.size(), 1u);

    te.tapWorld({0, 0});  // a new touch is a new click
    EXPECT_EQ(rec.clicks.size(), 2u);
}

// The touch begins at (2, 2), off the button. It ends right on the button's centre, but only where
// it began matters.
TEST_F(ButtonsTest, ATouchMovingOntoTheButtonDoesNotClick) {
    button<HomeButtonClick>("home");
    te.frame({at({2, 2})});
    te.frame({at({0.4f, 0.4f}, TouchPhase::Moved)});
    te.frame({at({0, 0}, TouchPhase::Moved)});
    te.frame({at({0, 0}, TouchPhase::Stationary)});
    te.frame({at({0, 0}, TouchPhase::Ended)});
    EXPECT_TRUE(rec.clicks.empty());
}

// A touch clicks only when it is the sole one in its frame. This covers a finger already down
// elsewhere and two that begin together.
TEST_F(ButtonsTest, ATouchBeginningWhileAnotherFingerIsDownDoesNotClick) {
    button<HomeButtonClick>("home");
    te.frame({at({3, 3}, TouchPhase::Began, 0)});
    te.frame({at({3, 3}, TouchPhase::Stationary, 0), at({0, 0}, TouchPhase::Began, 1)});
    // Nor does a pair beginning together, one of them on the button.
    te.frame({at({0, 0}, TouchPhase::Began, 2), at({3, 3}, TouchPhase::Began, 3)});
    EXPECT_TRUE(rec.clicks.empty());

    // Once alone again, a new touch clicks.
    te.frame({at({0, 0}, TouchPhase::Began, 4)});
    // Shows that the earlier refusals leave nothing behind that would block a lone touch.
    EXPECT_EQ(rec.clicks.size(), 1u);
}

// A tap on a button nobody listens to leaves no click in the trace; the same tap is traced once a
// listener is there.
TEST_F(ButtonsTest, ClicksOnlyWithListenersAndThenTracesThem) {
    std::ostringstream trace;
    engine.trace().enable(trace);
    HomeButtonClick& silent = buttonObject("silent").add<HomeButtonClick>();
    te.tapWorld({0, 0});
    EXPECT_EQ(trace.str().find("\"click\""), std::string::npos) << trace.str();

    silent.btnEventHandler.subscribe(&rec, &Recorder::onClick);
    te.tapWorld({0, 0});
    ASSERT_EQ(rec.clicks.size(), 1u);
    EXPECT_NE(trace.str().find("\"click\""), std::string::npos) << trace.str();
    EXPECT_NE(trace.str().find("\"HOME\""), std::string::npos) << trace.str();
}

// The centres are at x = 0 and 0.5. The tap at (0.2, 0) is 0.2 from the first and 0.3 from the
// second; the tap at (0.3, 0.4) is 0.5 and about 0.45 away. The components are added in the
// opposite order to the objects, so neither order could explain both results.
TEST_F(ButtonsTest, WhereTwoButtonsOverlapATouchClicksTheOneWhoseCentreIsNearer) {
    SceneObject& first = buttonObject("createdFirst");
    SceneObject& second = buttonObject("createdSecond", {0.5f, 0});
    second.add<HomeButtonClick>().btnEventHandler.subscribe(&rec, &Recorder::onClick);
    first.add<TryAgainPuzzle15BtnClick>().btnEventHandler.subscribe(&rec, &Recorder::onClick);

    te.tapWorld({0.2f, 0});
    te.tapWorld({0.3f, 0.4f});
    ASSERT_EQ(rec.clicks.size(), 2u);
    EXPECT_EQ(rec.clicks[0].source, "createdFirst");
    EXPECT_EQ(rec.clicks[1].source, "createdSecond");
}

// At a density where 48 dp are 2 world units, a 1 × 1 button
// takes touches up to a unit from its centre, and shares the space to a close neighbour.
TEST_F(ButtonsTest, AButtonSmallerThanAFingertipTakesTheTouchesAroundItsArt) {
    // 48 dp are 48 * pixelsPerDp / pixelsPerUnit = 48 / 24 = 2 units.
    engine.camera().pixelsPerDp = engine.camera().pixelsPerUnit() / 24;
    ASSERT_FLOAT_EQ(engine.camera().unitsOfDp(48), 2);
    button<HomeButtonClick>("home");
    button<TryAgainPuzzle15BtnClick>("again", {1.6f, 0});  // its art begins 1.1 right of home's centre
    // Home takes touches for x from -1 to 1 and again for x from 0.6 to 2.6, both for y from -1 to
    // 1. Where they overlap the nearer centre wins, with the border at x = 0.8 on the centre line:
    // 0.75 goes to home and 0.85 to again. The points at 1.1 from home's centre and at x = 2.7 lie
    // just outside.
    const struct {
        Vec2 at;
        const char* reaches;  // nullptr: nothing
    } cases[] = {{{0.7f, 0.9f}, "home"},  {{-0.95f, 0}, "home"},   {{0, -1.1f}, nullptr}, {{-1.1f, 0}, nullptr},
                 {{0.75f, 0}, "home"},    {{0.85f, 0}, "again"},   {{1.2f, 0.95f}, "again"}, {{2.7f, 0}, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        // Each case is judged alone, so clicks of the one before must not be counted.
        rec.clicks.clear();
        te.tapWorld(c.at);
        if (!c.reaches) {
            EXPECT_TRUE(rec.clicks.empty());
            continue;
        }
        ASSERT_EQ(rec.clicks.size(), 1u);
        EXPECT_EQ(rec.clicks[0].source, c.reaches);
    }
}

TEST_F(ButtonsTest, OnlyTheTouchedButtonClicks) {
    button<HomeButtonClick>("left", {-1, 0});
    button<TryAgainPuzzle15BtnClick>("right", {1, 0});
    te.tapWorld({1.3f, 0.2f});
    ASSERT_EQ(rec.clicks.size(), 1u);
    EXPECT_EQ(rec.clicks[0].source, "right");
}

// The tap is 0.25 off the button's centre both ways, yet the event's point stays (0, 0).
TEST_F(ButtonsTest, BackButtonSendsBackWithoutAClickPoint) {
    button<BackBtnPuzzle15>("back", {1, 2});
    te.tapWorld({1.25f, 2.25f});
    ASSERT_EQ(rec.clicks.size(), 1u);
    EXPECT_EQ(rec.clicks[0].type, "BACK");
    EXPECT_EQ(rec.clicks[0].value, 0);
    EXPECT_EQ(rec.clicks[0].point.x, 0.0f);
    EXPECT_EQ(rec.clicks[0].point.y, 0.0f);
}

// The type is optional: before setClickParams() a click carries none, which listeners can tell
// from an empty word. Negative values pass through unchanged.
TEST_F(ButtonsTest, ClickEventSendsWhatWasConfigured) {
    ButtonClickEvent& b = button<ButtonClickEvent>("configurable");
    te.tapWorld({0, 0});
    ASSERT_EQ(rec.clicks.size(), 1u);
    EXPECT_EQ(rec.clicks[0].type, std::nullopt);
    EXPECT_EQ(rec.clicks[0].value, 0);

    b.setClickParams("OPEN", 5);
    te.tapWorld({0, 0});
    b.setClickParams("", -2);  // an empty word is a word, not null
    te.tapWorld({0, 0});
    ASSERT_EQ(rec.clicks.size(), 3u);
    EXPECT_EQ(rec.clicks[1].type, "OPEN");
    EXPECT_EQ(rec.clicks[1].value, 5);
    EXPECT_EQ(rec.clicks[2].type, "");
    EXPECT_EQ(rec.clicks[2].value, -2);
}

// Checks the values each class starts with, before anything configures it.
TEST(ButtonStartValuesTest, EachClassSendsItsOwnTypeAndValue) {
    using namespace kel::test;
    expectFirstClicks({
        {"BackBtnPuzzle15", plain<BackBtnPuzzle15>(), "BACK", 0},
        {"HomeButtonClick", plain<HomeButtonClick>(), "HOME", 0},
        {"TryAgainPuzzle15BtnClick", plain<TryAgainPuzzle15BtnClick>(), "TRY_AGAIN", 0},
        {"ButtonClickEvent", plain<ButtonClickEvent>(), std::nullopt, 0},
    });
}

// A clone copies the button but not its listeners, so each copy needs its own subscription. The
// template has a collider and a listener at the same place, yet it never answers the taps.
TEST_F(ButtonsTest, ACloneHasItsOwnEmptyListenerList) {
    SceneObject& tpl = engine.createTemplate("tpl");
    tpl.add<kel::SpriteRenderer>(kel::test::blankSprite(100, 100));
    tpl.add<kel::BoxCollider>(Vec2{1, 1});
    tpl.add<HomeButtonClick>().btnEventHandler.subscribe(&rec, &Recorder::onClick);

    SceneObject& copy = engine.clone(tpl);
    auto* copied = copy.get<HomeButtonClick>();
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(copied->btnEventHandler.empty());
    te.tapWorld({0, 0});
    EXPECT_TRUE(rec.clicks.empty());

    Recorder own;
    copied->btnEventHandler.subscribe(&own, &Recorder::onClick);
    te.tapWorld({0, 0});
    EXPECT_TRUE(rec.clicks.empty());
    ASSERT_EQ(own.clicks.size(), 1u);
    EXPECT_EQ(own.clicks[0].type, "HOME");
    // Subscribing to the copy must leave the template's own list as it was.
    EXPECT_EQ(tpl.get<HomeButtonClick>()->btnEventHandler.size(), 1u);
}

}  // namespace
