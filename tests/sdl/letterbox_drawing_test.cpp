#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/sdl/sdl_image_decoder.h"
#include "platform/sdl/sdl_screenshot.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_engine.h"

namespace kel {
namespace {

constexpr Pixel kTop{200, 40, 40, 255}, kBottom{40, 40, 200, 255}, kMark{20, 220, 20, 255};

// A 4 × 2 picture: its top row kTop, its bottom row kBottom.
SpriteRef twoRows() {
    auto t = std::make_shared<Texture>(4, 2, "rows");
    for (int x = 0; x < 4; ++x) {
        t->pixels()[static_cast<std::size_t>(x)] = kBottom;
        t->pixels()[static_cast<std::size_t>(4 + x)] = kTop;
    }
    t->commit();
    return Sprite::whole(t);
}

SpriteRef solid(Pixel p) {
    auto t = std::make_shared<Texture>(10, 10, "solid");
    for (Pixel& q : t->pixels()) q = p;
    t->commit();
    return Sprite::whole(t);
}

void expectNear(Pixel got, Pixel want, const char* where) {
    EXPECT_NEAR(got.r, want.r, 2) << where;
    EXPECT_NEAR(got.g, want.g, 2) << where;
    EXPECT_NEAR(got.b, want.b, 2) << where;
}

// A portrait frame of 810 × 1080 in a 1920 × 1080 window: a background of two colour
// rows over the whole frame, and a green mark standing beyond the frame's right edge.
TEST(LetterboxDrawing, BarsContinueTheBackgroundsRowsAndNothingIsDrawnOnThem) {
    test::TestEngine te(810, 1080);
    Engine& e = *te.engine;
    e.registerScene("S", [](Engine& engine) {
        SceneObject& background = engine.createObject("background");
        background.add<SpriteRenderer>(twoRows(), 0);
        background.setLocalScale({7.5f / 0.04f, 10.0f / 0.02f, 1});  // 4 × 2 pixels over 7.5 × 10 units
        SceneObject& mark = engine.createObject("mark");
        mark.add<SpriteRenderer>(solid(kMark), 1);
        mark.setPosition({4.5f, -3.5f, 0});  // the frame ends at x = 3.75
    });
    e.loadScene("S");
    te.frame();

    test::TempDir dir("bars");
    const std::string file = dir.path + "/shot.png";
    SoftwareScreenshot().write(e, {1920, 1080}, file);
    const auto shot = decodeImageFile(file, "shot");
    ASSERT_EQ(shot->width(), 1920);
    ASSERT_EQ(shot->height(), 1080);
    const auto at = [&](int x, int yFromTop) { return shot->pixel(x, 1079 - yFromTop); };
    expectNear(at(100, 100), kTop, "left bar, top half");
    expectNear(at(100, 1000), kBottom, "left bar, bottom half");
    expectNear(at(1800, 100), kTop, "right bar, top half");
    expectNear(at(960, 100), kTop, "the frame itself");
    expectNear(at(555 + 405 + 486, 540 + 378), kBottom, "where the mark would be, on the bar");
}

}  // namespace
}  // namespace kel
