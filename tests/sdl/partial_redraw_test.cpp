// Frames drawn only where they changed, a band of rows at a time as the page draws them,
// against the same frames drawn whole: after each change of a sequence (a move, a tint,
// the drawing order, a sprite gone and back, a picture painted again), the kept target
// holds exactly the pixels of a fresh drawing.
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/viewport.h"
#include "platform/sdl/draw_geometry.h"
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

// Draws what changed into `kept` a band of rows at a time: each band into a surface of
// its own rows that holds kept's pixels first and goes back into kept after, so that a
// write outside the areas, or in the wrong rows, shows.
std::vector<SDL_Rect> drawChanges(PartialRedraw& redraw, SurfaceSpriteDrawer& drawer, Engine& e, const Viewport& view,
                                  SDL_Surface* kept) {
    const std::vector<SDL_Rect> areas = redraw.changes(e.drawList(), e.camera(), view, false);
    constexpr int kRows = 97;
    const SurfacePtr band(SDL_CreateRGBSurfaceWithFormat(0, kept->w, kRows, 32, kDrawFormat));
    auto* keptRows = static_cast<Uint8*>(kept->pixels);
    for (int top = 0; top < kept->h; top += kRows) {
        const SDL_Rect rows{0, top, kept->w, std::min(kRows, kept->h - top)};
        std::vector<SDL_Rect> inBand;
        for (const SDL_Rect& a : areas)
            if (SDL_Rect part; SDL_IntersectRect(&a, &rows, &part)) inBand.push_back(part);
        if (inBand.empty()) continue;
        const std::size_t bytes = static_cast<std::size_t>(rows.h) * kept->pitch;
        std::memcpy(band->pixels, keptRows + static_cast<std::ptrdiff_t>(top) * kept->pitch, bytes);
        EXPECT_TRUE(drawer.draw(e.drawList(), e.camera(), view, band.get(), inBand, {top, kept->h}));
        std::memcpy(keptRows + static_cast<std::ptrdiff_t>(top) * kept->pitch, band->pixels, bytes);
    }
    return areas;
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
    SurfaceSpriteDrawer drawer;
    drawChanges(redraw, drawer, e, view, kept.get());
    {
        const SurfacePtr fresh = surface(c.window);
        SurfaceSpriteDrawer().draw(e.drawList(), e.camera(), view, fresh.get());
        EXPECT_EQ(differingPixels(kept.get(), fresh.get()), 0) << "the first frame, drawn whole in bands";
    }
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
        const std::vector<SDL_Rect> areas = drawChanges(redraw, drawer, e, view, kept.get());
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
    EXPECT_TRUE(redraw.changes(e.drawList(), e.camera(), view, false).empty());
}

INSTANTIATE_TEST_SUITE_P(Windows, PartialRedrawTest,
                         ::testing::Values(RedrawCase{"filled", {360, 640}, {360, 640}, true},
                                           RedrawCase{"clear_background", {360, 640}, {360, 640}, false},
                                           RedrawCase{"beside_bars", {900, 480}, {360, 480}, true}),
                         [](const auto& info) { return std::string(info.param.what); });

// A GPU fills every pixel whose centre an exact rectangle holds, which may lie beyond its
// whole-pixel rectangle on either side: with Touched coverage, a sprite moved between
// places at fractions of a pixel (one of them beyond the window's left edge) is drawn
// again over every pixel its exact rectangle touches, before and after. (Each move goes
// further than the sprite is wide, so that the areas of its two places stay apart.)
TEST(PartialRedrawCoverage, TouchedAreasHoldEveryPixelTheExactRectanglesTouch) {
    test::TestEngine te(360, 640);
    Engine& e = *te.engine;
    e.registerScene("S", [](Engine& engine) {
        engine.createObject("background").add<SpriteRenderer>(Sprite::whole(patternTexture(12, 20, false, 3)), 0);
        engine.find("background")->setLocalScale({70, 55, 1});
        SceneObject& tile = engine.createObject("tile");
        tile.add<SpriteRenderer>(Sprite::whole(patternTexture(30, 24, true, 9)), 1);
        tile.setPosition({-1.2f, 0.221f, 0});
        tile.setLocalScale({5.3f, 5.3f, 1});
    });
    e.loadScene("S");
    te.frame();
    const Viewport view({360, 640}, {360, 640});
    const SDL_Rect window{0, 0, 360, 640};
    PartialRedraw touched(PartialRedraw::Coverage::Touched), whole;
    touched.changes(e.drawList(), e.camera(), view, false);
    whole.changes(e.drawList(), e.camera(), view, false);
    std::vector<ScreenCopy> copies{screenCopy(e.drawList().at(1), e.camera(), view)};
    for (const Vec3 to : {Vec3{1.0f, 0.118f, 0}, Vec3{-2.3f, -0.043f, 0}}) {
        e.find("tile")->setPosition(to);
        te.frame();
        copies.push_back(screenCopy(e.drawList().at(1), e.camera(), view));
        const ScreenCopy& before = copies[copies.size() - 2];
        const ScreenCopy& after = copies.back();
        const auto holds = [](const std::vector<SDL_Rect>& areas, const SDL_Rect& r) {
            for (const SDL_Rect& a : areas)
                if (SDL_Rect in; SDL_IntersectRect(&a, &r, &in) && SDL_RectEquals(&in, &r)) return true;
            return false;
        };
        const std::vector<SDL_Rect> areas = touched.changes(e.drawList(), e.camera(), view, false);
        const std::vector<SDL_Rect> rounded = whole.changes(e.drawList(), e.camera(), view, false);
        for (const ScreenCopy* c : {&before, &after}) {
            SDL_Rect reach;
            ASSERT_TRUE(SDL_IntersectRect(&c->reach, &window, &reach));
            EXPECT_TRUE(holds(areas, reach)) << reach.x << "," << reach.y << " " << reach.w << "x" << reach.h;
            // The whole-pixel areas leave out a touched pixel here: the case is one that tells.
            EXPECT_FALSE(holds(rounded, reach));
        }
    }
}

}  // namespace
}  // namespace kel
