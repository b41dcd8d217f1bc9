#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/buttons.h"
#include "imagepuzzle/image_puzzle_image_select_script.h"
#include "tests/support/test_engine.h"

namespace {

using kel::SceneObject;
using kel::Touch;
using kel::TouchPhase;
using kel::Vec2;

struct Click {
    std::string source;  // name of the button's object
    std::optional<std::string> type;
    int value = 0;
    Vec2 point;
};

struct Recorder {
    std::vector<Click> clicks;
    void onClick(kel::ScriptComponent& source, ButtonClickEventArgs& args) {
        clicks.push_back({source.object().name(), args.type, args.value, args.clickPoint});
    }
};

class ButtonsTest : public ::testing::Test {
protected:
    // A 1 × 1 unit object (a 100-pixel sprite at 100 pixels per unit) with a collider
    // over the whole sprite.
    SceneObject& buttonObject(const std::string& name, Vec2 at = {0, 0}) {
        SceneObject& o = engine.createObject(name);
        o.setPosition({at.x, at.y, 0});
        o.add<kel::SpriteRenderer>(kel::test::blankSprite(100, 100));
        o.add<kel::BoxCollider>(Vec2{1, 1});
        return o;
    }

    template <class B>
    B& button(const std::string& name, Vec2 at = {0, 0}) {
        B& b = buttonObject(name, at).template add<B>();
        b.btnEventHandler.subscribe(&rec, &Recorder::onClick);
        return b;
    }

    Touch at(Vec2 world, TouchPhase phase = TouchPhase::Began, int finger = 0) const {
        return {finger, phase, te.screenOf(world)};
    }

    kel::test::TestEngine te;
    kel::Engine& engine = *te.engine;
    Recorder rec;
};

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

TEST_F(ButtonsTest, ATouchMovingOntoTheButtonDoesNotClick) {
    button<HomeButtonClick>("home");
    te.frame({at({2, 2})});
    te.frame({at({0.4f, 0.4f}, TouchPhase::Moved)});
    te.frame({at({0, 0}, TouchPhase::Moved)});
    te.frame({at({0, 0}, TouchPhase::Stationary)});
    te.frame({at({0, 0}, TouchPhase::Ended)});
    EXPECT_TRUE(rec.clicks.empty());
}

TEST_F(ButtonsTest, ATouchBeginningWhileAnotherFingerIsDownDoesNotClick) {
    button<HomeButtonClick>("home");
    te.frame({at({3, 3}, TouchPhase::Began, 0)});
    te.frame({at({3, 3}, TouchPhase::Stationary, 0), at({0, 0}, TouchPhase::Began, 1)});
    // Nor does a pair beginning together, one of them on the button.
    te.frame({at({0, 0}, TouchPhase::Began, 2), at({3, 3}, TouchPhase::Began, 3)});
    EXPECT_TRUE(rec.clicks.empty());

    // Once alone again, a new touch clicks.
    te.frame({at({0, 0}, TouchPhase::Began, 4)});
    EXPECT_EQ(rec.clicks.size(), 1u);
}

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

TEST_F(ButtonsTest, OverlappingButtonsBothClickInTheOrderTheirScriptsWereAttached) {
    SceneObject& first = buttonObject("createdFirst");
    SceneObject& second = buttonObject("createdSecond", {0.5f, 0});
    second.add<HomeButtonClick>().btnEventHandler.subscribe(&rec, &Recorder::onClick);
    first.add<SounBtnPuzzle15>().btnEventHandler.subscribe(&rec, &Recorder::onClick);

    te.frame({at({0.25f, 0})});
    ASSERT_EQ(rec.clicks.size(), 2u);
    EXPECT_EQ(rec.clicks[0].source, "createdSecond");
    EXPECT_EQ(rec.clicks[0].type, "HOME");
    EXPECT_EQ(rec.clicks[1].source, "createdFirst");
    EXPECT_EQ(rec.clicks[1].type, "SOUND");
}

TEST_F(ButtonsTest, OnlyTheTouchedButtonClicks) {
    button<HomeButtonClick>("left", {-1, 0});
    button<SounBtnPuzzle15>("right", {1, 0});
    te.tapWorld({1.3f, 0.2f});
    ASSERT_EQ(rec.clicks.size(), 1u);
    EXPECT_EQ(rec.clicks[0].source, "right");
}

TEST_F(ButtonsTest, BackButtonSendsBackWithoutAClickPoint) {
    button<BackBtnPuzzle15>("back", {1, 2});
    te.tapWorld({1.25f, 2.25f});
    ASSERT_EQ(rec.clicks.size(), 1u);
    EXPECT_EQ(rec.clicks[0].type, "BACK");
    EXPECT_EQ(rec.clicks[0].value, 0);
    EXPECT_EQ(rec.clicks[0].point.x, 0.0f);
    EXPECT_EQ(rec.clicks[0].point.y, 0.0f);
}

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

TEST_F(ButtonsTest, GridSizeSetBeforeTheFirstFrameIsReplacedButLaterItSticks) {
    Image6x6PuzzleBtnScript& b = button<Image6x6PuzzleBtnScript>("grid6");
    b.setGridSize(3);
    te.tapWorld({0, 0});  // start() runs in this frame, before the touch is looked at
    b.setGridSize(3);
    te.tapWorld({0, 0});
    ASSERT_EQ(rec.clicks.size(), 2u);
    EXPECT_EQ(rec.clicks[0].type, "GRID_SIZE");
    EXPECT_EQ(rec.clicks[0].value, 6);
    EXPECT_EQ(rec.clicks[1].type, "GRID_SIZE");
    EXPECT_EQ(rec.clicks[1].value, 3);
}

// The first click of each class, made in its very first frame.
struct FixedCase {
    const char* name;
    std::function<ButtonEventHandler&(SceneObject&)> attach;
    std::optional<std::string> type;
    int value;
};

template <class B>
std::function<ButtonEventHandler&(SceneObject&)> plain() {
    return [](SceneObject& o) -> ButtonEventHandler& { return o.add<B>().btnEventHandler; };
}

// Configured before the first frame; start values must win over it.
template <class B>
std::function<ButtonEventHandler&(SceneObject&)> gridSizeFirst(int size) {
    return [size](SceneObject& o) -> ButtonEventHandler& {
        B& b = o.add<B>();
        b.setGridSize(size);
        return b.btnEventHandler;
    };
}

template <class B>
std::function<ButtonEventHandler&(SceneObject&)> navigatingTo(std::string scene) {
    return [scene](SceneObject& o) -> ButtonEventHandler& {
        B& b = o.add<B>();
        b.setBtnNavigation(scene);
        return b.btnEventHandler;
    };
}

TEST(ButtonStartValuesTest, EachClassSendsItsOwnTypeAndValue) {
    const FixedCase cases[] = {
        {"BackBtnPuzzle15", plain<BackBtnPuzzle15>(), "BACK", 0},
        {"HomeButtonClick", plain<HomeButtonClick>(), "HOME", 0},
        {"SounBtnPuzzle15", plain<SounBtnPuzzle15>(), "SOUND", 0},
        {"TryAgainPuzzle15BtnClick", plain<TryAgainPuzzle15BtnClick>(), "TRY_AGAIN", 0},
        {"ImgJockerButtonClick", plain<ImgJockerButtonClick>(), "VIEW_IMG", 0},
        {"puzzle15x3", plain<puzzle15x3>(), "Puzzle15Scene", 3},
        {"puzzle15x4", plain<puzzle15x4>(), "Puzzle15Scene", 4},
        {"puzzle15x5", plain<puzzle15x5>(), "Puzzle15Scene", 5},
        {"puzzle15x6", plain<puzzle15x6>(), "Puzzle15Scene", 6},
        {"Puzzle15BackButtonScript", plain<Puzzle15BackButtonScript>(), "SelectScene", 1},
        {"Puzzle15SelectnumberClick", plain<Puzzle15SelectnumberClick>(), "SelectScene", 1},
        {"SelecImageSizeClickBase", gridSizeFirst<SelecImageSizeClickBase>(9), "", 4},
        {"Image4x4PuzzleBtnScript", gridSizeFirst<Image4x4PuzzleBtnScript>(9), "GRID_SIZE", 4},
        {"Image5x5PuzzleBtnScript", gridSizeFirst<Image5x5PuzzleBtnScript>(9), "GRID_SIZE", 5},
        {"Image6x6PuzzleBtnScript", gridSizeFirst<Image6x6PuzzleBtnScript>(9), "GRID_SIZE", 6},
        {"Image7x7PuzzleBtnScript", gridSizeFirst<Image7x7PuzzleBtnScript>(9), "GRID_SIZE", 7},
        {"ImgBackBtnScript", gridSizeFirst<ImgBackBtnScript>(9), "SelectScene", 7},
        {"ButtonClickEvent", plain<ButtonClickEvent>(), std::nullopt, 0},
        {"NavigationButtonClickEvent", navigatingTo<NavigationButtonClickEvent>("MenuScene"), "MenuScene", 0},
        {"SelectSceneBtnScript", navigatingTo<SelectSceneBtnScript>("DragPuzzleScene"), "DragPuzzleScene", 0},
        {"SelectSceneBtnScript, no scene", plain<SelectSceneBtnScript>(), "", 0},
    };
    for (const FixedCase& c : cases) {
        SCOPED_TRACE(c.name);
        kel::test::TestEngine te;
        SceneObject& o = te.engine->createObject(c.name);
        o.add<kel::SpriteRenderer>(kel::test::blankSprite(100, 100));
        o.add<kel::BoxCollider>(Vec2{1, 1});
        Recorder rec;
        c.attach(o).subscribe(&rec, &Recorder::onClick);
        te.tapWorld({0.1f, 0.1f});
        te.tapWorld({-0.1f, 0.1f});
        ASSERT_EQ(rec.clicks.size(), 2u);
        for (const Click& click : rec.clicks) {
            EXPECT_EQ(click.source, c.name);
            EXPECT_EQ(click.type, c.type);
            EXPECT_EQ(click.value, c.value);
            EXPECT_EQ(click.point.x, 0.0f);
            EXPECT_EQ(click.point.y, 0.0f);
        }
    }
}

TEST_F(ButtonsTest, PictureChoiceSendsItsIndexAndTheWorldPointOfTheTouch) {
    SceneObject& o = buttonObject("picture", {1, -1});
    auto& pick = o.add<ImagePuzzleImageSelectScript>();
    pick.setImgIndex(7);
    pick.clickEventHandler.subscribe(&rec, &Recorder::onClick);

    te.tapWorld({1.25f, -0.875f});
    pick.setImgIndex(2);
    te.tapWorld({0.75f, -1.5f});  // on the bottom edge: edges count as inside
    ASSERT_EQ(rec.clicks.size(), 2u);
    EXPECT_EQ(rec.clicks[0].type, "SELECT_IMAGE_INDEX");
    EXPECT_EQ(rec.clicks[0].value, 7);
    EXPECT_FLOAT_EQ(rec.clicks[0].point.x, 1.25f);
    EXPECT_FLOAT_EQ(rec.clicks[0].point.y, -0.875f);
    EXPECT_EQ(rec.clicks[1].value, 2);
    EXPECT_FLOAT_EQ(rec.clicks[1].point.x, 0.75f);
    EXPECT_FLOAT_EQ(rec.clicks[1].point.y, -1.5f);
}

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
    EXPECT_EQ(tpl.get<HomeButtonClick>()->btnEventHandler.size(), 1u);
}

}  // namespace
