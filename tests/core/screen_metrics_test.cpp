/*
 * Checks how a screen size turns into scene measures and how those turn into sprite scales.
 * setScreenMetrics rounds width / height to three places; the scene's width follows from that
 * ratio while its height stays fixed. The two scale functions take a percentage of the scene's
 * pixels and divide it by the sprite's size, the width being cut to whole pixels first. The
 * measures live in GameModel's shared state, so they must be set before a scale is asked for.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "core/game_model.h"
#include "core/layout.h"
#include "tests/support/scene_harness.h"
#include "tests/support/test_engine.h"

namespace {

using kel::test::blankSprite;

// GameModel outlives a test, so it is reset on both sides: no metrics come in from an earlier test
// and none are left for the next.
class ScreenMetricsTest : public ::testing::Test {
protected:
    void SetUp() override { GameModel::reset(); }
    void TearDown() override { GameModel::reset(); }
};

// The values below are the single-precision results the layout depends on, so they
// are compared exactly.
struct Screen {
    int width, height;
    float ratio, unitW;
    // Empty where the exact product isn't the round number; the landscape width is compared with a
    // tolerance in a test of its own.
    std::optional<float> pixelW;
};

// 1440 / 2960 is 0.48648..., which rounds to 0.486; ten units of height make the width 4.86 units,
// and 100 pixels to the unit make it 486 pixels.
TEST_F(ScreenMetricsTest, RatioIsRoundedToThreePlacesAndTheSceneIsTenUnitsHigh) {
    const Screen screens[] = {
        {1080, 1920, 0.562f, 5.62f, 562.0f},  // 0.5625: the tie goes to the even 0.562
        {720, 1280, 0.562f, 5.62f, 562.0f},
        {1440, 2960, 0.486f, 4.86f, 486.0f},
        {1080, 2400, 0.45f, 4.5f, 450.0f},
        {1536, 2048, 0.75f, 7.5f, 750.0f},
        {1920, 1080, 1.778f, 17.78f, std::nullopt},  // landscape
    };
    for (const Screen& s : screens) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        GameModel::reset();
        GameModel::setScreenMetrics(s.width, s.height);
        EXPECT_EQ(GameModel::scene_ratio(), s.ratio);
        EXPECT_EQ(GameModel::scene_unit_w(), s.unitW);
        EXPECT_EQ(GameModel::scene_unit_h(), 10.0f);
        if (s.pixelW) {
            EXPECT_EQ(GameModel::scene_pixel_w(), *s.pixelW);
        }
        EXPECT_EQ(GameModel::scene_pixel_h(), 1000.0f);
    }
}

TEST_F(ScreenMetricsTest, LandscapeSceneIsAbout1778PixelsWide) {
    // 17.78f × 100 in single precision lands one step above 1778.
    GameModel::setScreenMetrics(1920, 1080);
    EXPECT_FLOAT_EQ(GameModel::scene_pixel_w(), 1778.0f);
}

TEST_F(ScreenMetricsTest, RatioIsRoundedInDoublePrecision) {
    // 1020 / 1600 is 0.6375, held as the float 0.63749998: in double that is below the
    // tie and gives 0.637; scaling it in single precision would round to 0.6375 exactly
    // and give the even 0.638.
    GameModel::setScreenMetrics(1020, 1600);
    EXPECT_EQ(GameModel::scene_ratio(), 0.637f);
}

// No reset comes between the two calls, so the second has to overwrite the measures derived from
// the first.
TEST_F(ScreenMetricsTest, NewMetricsReplaceTheOldOnes) {
    GameModel::setScreenMetrics(1920, 1080);
    GameModel::setScreenMetrics(1080, 1920);
    EXPECT_EQ(GameModel::scene_ratio(), 0.562f);
    EXPECT_EQ(GameModel::scene_pixel_w(), 562.0f);
}

class LayoutTest : public ::testing::Test {
protected:
    void SetUp() override { GameModel::reset(); }
    void TearDown() override { GameModel::reset(); }

    // Tests hold the returned reference while they create more objects, so it has to stay valid
    // through later createObject calls.
    kel::SceneObject& withSprite(int w, int h) {
        kel::SceneObject& o = te.engine->createObject("sized");
        o.add<kel::SpriteRenderer>(blankSprite(w, h));
        return o;
    }

    kel::test::TestEngine te;
};

TEST_F(LayoutTest, WidthScaleMakesTheSpriteAWholeNumberOfScenePixels) {
    GameModel::setScreenMetrics(1080, 1920);  // 562 scene pixels wide
    struct Case {
        int spriteW;
        float percent;
        float scale;
    };
    const Case cases[] = {
        {512, 20, 112.0f / 512.0f},  // 112.4 rounded down to 112: 0.21875
        {512, 50, 281.0f / 512.0f},
        {281, 50, 1.0f},  // exactly 281, not one short of it
        {562, 100, 1.0f},
        {281, 100, 2.0f},
        {100, 0, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.spriteW) + " px at " + std::to_string(c.percent) + " %");
        EXPECT_EQ(GameModel::calculateWidthBaceSceneWidth(withSprite(c.spriteW, 77), c.percent), c.scale);
    }
    EXPECT_EQ(GameModel::calculateWidthBaceSceneWidth(withSprite(512, 77), 20), 0.21875f);
}

TEST_F(LayoutTest, HeightScaleUsesTheSpriteHeightAndTheSceneHeight) {
    GameModel::setScreenMetrics(1080, 1920);
    // 13.7 % of 1000 is 137 (136.99999 in single precision, which must not become 136).
    const kel::SceneObject& tall = withSprite(10, 200);
    // 50 % of the 1000 scene pixels is 500, and 500 / 200 gives 2.5.
    EXPECT_EQ(GameModel::calculateHeighBaceSceneHeigh(tall, 50), 2.5f);
    EXPECT_EQ(GameModel::calculateHeighBaceSceneHeigh(tall, 10), 0.5f);
    EXPECT_EQ(GameModel::calculateHeighBaceSceneHeigh(withSprite(100, 100), 12.5f), 1.25f);
    EXPECT_EQ(GameModel::calculateHeighBaceSceneHeigh(withSprite(10, 137), 13.7f), 1.0f);
    // The width function on the same object still goes by the width.
    EXPECT_EQ(GameModel::calculateWidthBaceSceneWidth(tall, 50), 28.1f);
}

// If the object's own scale counted, the width of 512 would become 1536 and the result would drop
// to a third of 0.21875. The parent's scale must stay out as well.
TEST_F(LayoutTest, ObjectScaleDoesNotEnter) {
    GameModel::setScreenMetrics(1080, 1920);
    kel::SceneObject& o = withSprite(512, 256);
    o.setLocalScale({3, 0.5f, 1});
    EXPECT_EQ(GameModel::calculateWidthBaceSceneWidth(o, 20), 0.21875f);
    EXPECT_EQ(GameModel::calculateHeighBaceSceneHeigh(o, 10), 100.0f / 256.0f);

    kel::SceneObject& parent = te.engine->createObject("parent");
    parent.setLocalScale({4, 4, 1});
    o.setParent(&parent);
    EXPECT_EQ(GameModel::calculateWidthBaceSceneWidth(o, 20), 0.21875f);
}

// Unset metrics give a scene of zero size, so each percentage yields 0, even one above 100. Once
// the metrics are set, the zeros come from the missing renderer or the renderer without a sprite,
// where there is no size to divide by.
TEST_F(LayoutTest, ZeroBeforeMetricsAreSetAndWithoutASprite) {
    const kel::SceneObject& sized = withSprite(512, 256);
    kel::SceneObject& bare = te.engine->createObject("bare");
    kel::SceneObject& empty = te.engine->createObject("emptyRenderer");
    empty.add<kel::SpriteRenderer>();
    for (float percent : {0.0f, 1.0f, 20.0f, 50.0f, 100.0f, 250.0f}) {
        SCOPED_TRACE(percent);
        EXPECT_EQ(GameModel::calculateWidthBaceSceneWidth(sized, percent), 0.0f);
        EXPECT_EQ(GameModel::calculateHeighBaceSceneHeigh(sized, percent), 0.0f);
    }
    GameModel::setScreenMetrics(1080, 1920);
    for (const kel::SceneObject* o : {&bare, &empty}) {
        SCOPED_TRACE(o->name());
        EXPECT_EQ(GameModel::calculateWidthBaceSceneWidth(*o, 50), 0.0f);
        EXPECT_EQ(GameModel::calculateHeighBaceSceneHeigh(*o, 50), 0.0f);
    }
}

TEST_F(ScreenMetricsTest, EverySceneLoadAfterTheMenuLaysOutInItsOwnScreen) {
    kel::test::TestEngine te(1080, 1920);
    te.engine->registerScene("S", kel::test::emptyScene);
    // Set up before the first load; with the metrics still unset, that load must not fill them in.
    layOutEachSceneInItsScreen(*te.engine);
    te.engine->loadScene("S");
    te.frame();
    EXPECT_EQ(GameModel::scene_unit_w(), 0) << "before the main menu the metrics stay unset";
    GameModel::setScreenMetrics(1080, 1920);
    // 810 / 1080 is exactly 0.75, so the width has to go from 5.62 units to 7.5.
    te.engine->setScreen(810, 1080);  // the window became landscape
    te.frame();
    EXPECT_FLOAT_EQ(GameModel::scene_unit_w(), 7.5f) << "the running scene is built again in the new shape";
    EXPECT_FLOAT_EQ(GameModel::scene_pixel_w(), 750);
}

}  // namespace
