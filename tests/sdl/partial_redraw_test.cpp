// Frames drawn only where they changed against the same frames drawn whole: after each
// change of a sequence (a move, a tint, the drawing order, a sprite gone and back, a
// picture painted again), the kept target holds exactly the pixels of a fresh drawing.
#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/viewport.h"
#include "platform/sdl/partial_redraw.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/surface_sprite_drawer.h"
#include "platform/sdl/upload_surface.h"
#include "tests/support/test_engine.h"

namespace kel {
namespace {

std::shared_ptr<Texture> patternTexture(int w, int h, bool alpha, int seed) {
    auto t = std::make_shared<Texture>(w, h, "pattern");
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const auto a = static_cast<std::uint8_t>(alpha ? (x * 37 + y * 11 + seed) % 256 : 255);
            t->pixels()[static_cast<std::size_t>(y) * w + x] = {static_cast<std::uint8_t>(x * 255 / w + seed),
                                                                static_cast<std::uint8_t>(y * 255 / h),
                                                                static_cast<std::uint8_t>((x ^ y) * 7), a};
        }
    t->commit();
    return t;
}

struct RedrawCase {
    const char* what;
    PixelSize window, frame;
    bool opaqueBackground;
};

class PartialRedrawTest : public ::testing::TestWithParam<RedrawCase> {};

SurfacePtr surface(PixelSize size) {
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, kDrawFormat));
}

int differingPixels(const SDL_Surface* a, const SDL_Surface* b) {
    int n = 0;
    for (int y = 0; y < a->h; ++y) {
        const auto* ra = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(a->pixels) + y * a->pitch);
        const auto* rb = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(b->pixels) + y * b->pitch);
        for (int x = 0; x < a->w; ++x) n += (ra[x] & 0xffffff) != (rb[x] & 0xffffff);
    }
    return n;
}

TEST_P(PartialRedrawTest, LeavesThePixelsOfAWholeDrawing) {
    const RedrawCase c = GetParam();
    test::TestEngine te(c.frame.width, c.frame.height);
    Engine& e = *te.engine;
    const auto painted = patternTexture(16, 12, true, 0);
    e.registerScene("S", [&](Engine& engine) {
        engine.createObject("background")
            .add<SpriteRenderer>(Sprite::whole(patternTexture(12, 20, !c.opaqueBackground, 3)), 0);
        engine.find("background")->setLocalScale({70, 55, 1});
        const auto sprite = [&](const char* name, Vec3 at, Vec3 scale, int order, SpriteRef picture) {
            SceneObject& o = engine.createObject(name);
            o.add<SpriteRenderer>(std::move(picture), order);
            o.setPosition(at);
            o.setLocalScale(scale);
        };
        sprite("tile", {-1.5f, 2, 0}, {5, 5, 1}, 1, Sprite::whole(patternTexture(30, 24, true, 9)));
        sprite("other", {0.5f, 1.5f, 0}, {4, 6, 1}, 2, Sprite::whole(patternTexture(30, 24, true, 40)));
        sprite("mirrored", {1, -2.5f, 0}, {-4, 4, 1}, 3, Sprite::whole(patternTexture(30, 24, true, 77)));
        sprite("counts", {-1, -1, 0}, {1, 1, 1}, 4, Sprite::whole(painted));
        sprite("beyond the edge", {3.6f, 3, 0}, {6, 4, 1}, 5, Sprite::whole(patternTexture(30, 24, true, 120)));
    });
    e.loadScene("S");
    te.frame();
    const Viewport view(c.window, c.frame);
    const auto renderer = [&](const char* name) { return e.find(name)->get<SpriteRenderer>(); };

    const SurfacePtr kept = surface(c.window);
    PartialRedraw redraw;
    redraw.draw(e.drawList(), e.camera(), view, kept.get(), false);
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"a move", [&] { e.find("tile")->setPosition({-1.2f, 1.4f, 0}); }},
        {"another move", [&] { e.find("tile")->setPosition({0.4f, 1.1f, 0}); }},
        {"a tint", [&] { renderer("other")->color = {0.8f, 0.5f, 1, 0.6f}; }},
        {"the drawing order", [&] { renderer("tile")->order = 6; }},
        {"a sprite gone", [&] { e.find("mirrored")->setActive(false); }},
        {"the sprite back", [&] { e.find("mirrored")->setActive(true); }},
        {"a picture painted again",
         [&] {
             for (auto& p : painted->pixels()) p.r = static_cast<std::uint8_t>(255 - p.r);
             painted->commit();
         }},
        {"a move and a resize at once",
         [&] {
             e.find("other")->setPosition({-0.5f, -0.5f, 0});
             e.find("mirrored")->setLocalScale({-3, 5, 1});
         }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        change();
        te.frame();
        const std::vector<SDL_Rect> areas = redraw.draw(e.drawList(), e.camera(), view, kept.get(), false);
        ASSERT_FALSE(areas.empty());
        long drawn = 0;
        for (const SDL_Rect& a : areas) drawn += static_cast<long>(a.w) * a.h;
        EXPECT_LT(drawn, static_cast<long>(c.window.width) * c.window.height / 2);  // not the whole window

        const SurfacePtr fresh = surface(c.window);
        SurfaceSpriteDrawer().draw(e.drawList(), e.camera(), view, fresh.get());
        EXPECT_EQ(differingPixels(kept.get(), fresh.get()), 0);
    }
    // Nothing changed: nothing is drawn.
    te.frame();
    EXPECT_TRUE(redraw.draw(e.drawList(), e.camera(), view, kept.get(), false).empty());
}

INSTANTIATE_TEST_SUITE_P(Windows, PartialRedrawTest,
                         ::testing::Values(RedrawCase{"filled", {360, 640}, {360, 640}, true},
                                           RedrawCase{"clear_background", {360, 640}, {360, 640}, false},
                                           RedrawCase{"beside_bars", {900, 480}, {360, 480}, true}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace kel
