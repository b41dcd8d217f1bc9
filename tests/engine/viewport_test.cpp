#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/viewport.h"

namespace kel {
namespace {

TEST(PortraitArea, IsTheLargestCentredAreaOfAtMostFiveToEight) {
    const struct {
        PixelSize window, area;
    } cases[] = {
        {{1080, 1920}, {1080, 1920}},  // phones keep their whole screen
        {{1200, 1920}, {1200, 1920}},  // exactly 5:8
        {{1080, 2400}, {1080, 2400}},
        {{1536, 2048}, {1280, 2048}},  // a 3:4 tablet
        {{1920, 1080}, {675, 1080}},   // landscape: 5:8 of the height
        {{1000, 1000}, {625, 1000}},
        {{1201, 1920}, {1200, 1920}},  // a pixel wider than 5:8
        {{2000, 1001}, {625, 1001}},   // rounded down
        {{1001, 1}, {1, 1}},           // never narrower than a pixel
        {{0, 0}, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.window.width) + "x" + std::to_string(c.window.height));
        EXPECT_EQ(portraitArea(c.window), c.area);
    }
}

// Heights that are not a multiple of 8 give a width that is rounded down: the area
// is never wider than 5:8, and a pixel more would be.
TEST(PortraitArea, IsNeverWiderThanFiveToEightWhateverTheHeight) {
    for (int height = 64; height <= 2100; ++height) {
        const PixelSize area = portraitArea({height * 2, height});
        ASSERT_EQ(area.height, height);
        ASSERT_LE(static_cast<long long>(area.width) * 8, static_cast<long long>(height) * 5) << "height " << height;
        ASSERT_GT(static_cast<long long>(area.width + 1) * 8, static_cast<long long>(height) * 5) << "height " << height;
    }
    EXPECT_EQ(portraitArea({1920, 1081}), (PixelSize{675, 1081}));
}

TEST(ViewportTest, AFrameThatIsTheWindowMapsEveryPointToItself) {
    const Viewport view({1080, 1920}, {1080, 1920});
    EXPECT_TRUE(view.fillsWindow());
    for (Vec2 p : {Vec2{0, 0}, Vec2{123.456f, 1919.9f}, Vec2{-5, 2000}}) {
        EXPECT_EQ(view.toFrame(p).x, p.x);
        EXPECT_EQ(view.toWindow(p).y, p.y);
        EXPECT_TRUE(view.onFrame(p)) << "without bars every point counts";
    }
}

TEST(ViewportTest, ThePortraitAreaOfALandscapeWindowSitsInTheMiddleAtScaleOne) {
    const Viewport view({1920, 1080}, {810, 1080});
    EXPECT_FALSE(view.fillsWindow());
    EXPECT_FLOAT_EQ(view.scale(), 1);
    EXPECT_FLOAT_EQ(view.offset().x, 555);
    EXPECT_FLOAT_EQ(view.offset().y, 0);
    EXPECT_FLOAT_EQ(view.toFrame({555, 10}).x, 0);
    EXPECT_TRUE(view.onFrame({555, 0}));
    EXPECT_TRUE(view.onFrame({1364.5f, 1079.5f}));
    EXPECT_FALSE(view.onFrame({554.5f, 500})) << "left bar";
    EXPECT_FALSE(view.onFrame({1365, 500})) << "right bar";
}

TEST(ViewportTest, AFrameKeptThroughAResizeIsScaledWholeIntoTheNewWindow) {
    // A 1080x1920 scene after the window became 1000x1000: scaled to 1000 high.
    const Viewport smaller({1000, 1000}, {1080, 1920});
    EXPECT_FLOAT_EQ(smaller.scale(), 1000.0f / 1920);
    EXPECT_FLOAT_EQ(smaller.offset().x, std::floor((1000 - 1080 * smaller.scale()) / 2));
    EXPECT_FLOAT_EQ(smaller.offset().y, 0);
    // A wide scene in a now narrow window: bars above and below.
    const Viewport narrower({540, 1920}, {810, 1080});
    EXPECT_FLOAT_EQ(narrower.scale(), 540.0f / 810);
    EXPECT_FLOAT_EQ(narrower.offset().x, 0);
    EXPECT_FLOAT_EQ(narrower.offset().y, 600);
    EXPECT_FALSE(narrower.onFrame({270, 599}));
    EXPECT_TRUE(narrower.onFrame({270, 600}));
    // Window and frame points map back and forth.
    const Vec2 p = narrower.toFrame(narrower.toWindow({400, 700}));
    EXPECT_NEAR(p.x, 400, 1e-3);
    EXPECT_NEAR(p.y, 700, 1e-3);
}

}  // namespace
}  // namespace kel

namespace kel {
namespace {

// A phone with a notch at the top and a gesture bar at the bottom: the game's screen is
// the portrait area of what lies between them, and sits there; the insets are bars.
TEST(ViewportTest, AFrameKeepsOutOfTheInsets) {
    const PixelSize window{1080, 2400};
    const Insets insets{0, 90, 0, 60};
    EXPECT_EQ(safeSize(window, insets), (PixelSize{1080, 2250}));
    const PixelSize frame = portraitArea(safeSize(window, insets));
    EXPECT_EQ(frame, (PixelSize{1080, 2250}));
    const Viewport view(window, frame, insets);
    EXPECT_FALSE(view.fillsWindow());
    EXPECT_FLOAT_EQ(view.scale(), 1);
    EXPECT_FLOAT_EQ(view.offset().x, 0);
    EXPECT_FLOAT_EQ(view.offset().y, 90);
    EXPECT_FALSE(view.onFrame({500, 60})) << "in the notch";
    EXPECT_TRUE(view.onFrame({500, 100}));
    EXPECT_FALSE(view.onFrame({500, 2350})) << "on the gesture bar";

    // Landscape with the notch on the left: centred in what is left.
    const Viewport wide({2400, 1080}, portraitArea(safeSize({2400, 1080}, {120, 0, 0, 0})), {120, 0, 0, 0});
    EXPECT_EQ(wide.frame(), (PixelSize{675, 1080}));
    EXPECT_FLOAT_EQ(wide.offset().x, 120 + std::floor((2280 - 675) / 2.0f));
}

}  // namespace
}  // namespace kel
