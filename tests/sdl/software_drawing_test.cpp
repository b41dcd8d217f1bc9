// The software drawer against SDL's software renderer drawing the same list through
// the GPU drawer, which the screenshots were first drawn with: the same pixels in a
// window the frame fills, beside bars, and scaled down into a resized window.
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "platform/engine/asset_store.h"
#include "platform/engine/engine.h"
#include "platform/engine/viewport.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/sdl_image_decoder.h"
#include "platform/sdl/sdl_sprite_drawer.h"
#include "platform/sdl/surface_sprite_drawer.h"
#include "platform/sdl/upload_surface.h"
#include "tests/support/test_engine.h"

namespace kel {
namespace {

// A picture of w × h pixels whose colours and alpha vary with the place; `alpha`
// false makes it opaque.
SpriteRef pattern(int w, int h, bool alpha) {
    auto t = std::make_shared<Texture>(w, h, "pattern");
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const auto a = static_cast<std::uint8_t>(alpha ? (x * 37 + y * 11) % 256 : 255);
            t->pixels()[static_cast<std::size_t>(y) * w + x] = {static_cast<std::uint8_t>(x * 255 / w),
                                                                static_cast<std::uint8_t>(y * 255 / h),
                                                                static_cast<std::uint8_t>((x ^ y) * 7), a};
        }
    t->commit();
    return Sprite::whole(t);
}

struct WindowCase {
    const char* what;
    PixelSize window, frame;
};

class SoftwareDrawingTest : public ::testing::TestWithParam<WindowCase> {};

TEST_P(SoftwareDrawingTest, GivesTheSoftwareRenderersPixels) {
    const WindowCase c = GetParam();
    test::TestEngine te(c.frame.width, c.frame.height);
    Engine& e = *te.engine;
    e.registerScene("S", [](Engine& engine) {
        // A background a little larger than the frame, then sprites plain, tinted,
        // faded, mirrored and standing beyond the frame's right edge.
        engine.createObject("background").add<SpriteRenderer>(pattern(12, 20, false), 0);
        engine.find("background")->setLocalScale({70, 55, 1});
        const auto sprite = [&](const char* name, Vec3 at, Vec3 scale, Color tint) {
            SceneObject& o = engine.createObject(name);
            o.add<SpriteRenderer>(pattern(30, 24, true), 1).color = tint;
            o.setPosition(at);
            o.setLocalScale(scale);
        };
        sprite("plain", {-1.5f, 2, 0}, {5, 5, 1}, {});
        sprite("tinted", {1.2f, 1, 0}, {4, 6, 1}, {0.8f, 0.5f, 1, 1});
        sprite("faded", {-1, -1.5f, 0}, {3.3f, 3.3f, 1}, {1, 1, 1, 0.45f});
        sprite("mirrored", {1, -2.5f, 0}, {-4, 4, 1}, {});
        sprite("beyond the edge", {3.6f, 3, 0}, {6, 4, 1}, {});
    });
    e.loadScene("S");
    te.frame();
    const Viewport view(c.window, c.frame);

    SurfacePtr ours(SDL_CreateRGBSurfaceWithFormat(0, c.window.width, c.window.height, 32, kDrawFormat));
    SurfacePtr sdls(SDL_CreateRGBSurfaceWithFormat(0, c.window.width, c.window.height, 32, kDrawFormat));
    ASSERT_TRUE(ours && sdls);
    SurfaceSpriteDrawer().draw(e.drawList(), e.camera(), view, ours.get());
    {
        RendererPtr renderer(SDL_CreateSoftwareRenderer(sdls.get()));
        ASSERT_TRUE(renderer);
        SdlSpriteDrawer drawer(renderer.get());
        drawer.draw(e.drawList(), e.camera(), view);
        SDL_RenderPresent(renderer.get());
    }
    const auto* a = static_cast<const Uint32*>(ours->pixels);
    const auto* b = static_cast<const Uint32*>(sdls->pixels);
    int differing = 0;
    for (int i = 0; i < c.window.width * c.window.height; ++i) differing += (a[i] & 0xffffff) != (b[i] & 0xffffff);
    EXPECT_EQ(differing, 0);
}

// The warm-up of the drawing (made between frames in the page) draws nothing where the
// frames go and leaves the renderer as it was: a frame after it has the same pixels.
TEST(SoftwareDrawing, TheDrawingsWarmUpLeavesTheNextFrameAsItWas) {
    test::TestEngine te(60, 80);
    Engine& e = *te.engine;
    e.registerScene("S", [](Engine& engine) {
        engine.createObject("picture").add<SpriteRenderer>(pattern(30, 24, true), 0);
        engine.find("picture")->setLocalScale({4, 4, 1});
    });
    e.loadScene("S");
    te.frame();
    const Viewport view({90, 80}, {60, 80});  // beside bars, which are filled
    const auto drawn = [&](bool warmed) {
        SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 90, 80, 32, kDrawFormat));
        SDL_FillRect(s.get(), nullptr, 0xff336699u);
        RendererPtr renderer(SDL_CreateSoftwareRenderer(s.get()));
        SDL_SetRenderDrawBlendMode(renderer.get(), SDL_BLENDMODE_BLEND);
        SdlSpriteDrawer drawer(renderer.get());
        if (warmed) {
            drawer.warmDrawing();
            SDL_RenderFlush(renderer.get());
            EXPECT_EQ(SDL_GetRenderTarget(renderer.get()), nullptr);
            SDL_BlendMode mode = SDL_BLENDMODE_NONE;
            SDL_GetRenderDrawBlendMode(renderer.get(), &mode);
            EXPECT_EQ(mode, SDL_BLENDMODE_BLEND);
            const auto* p = static_cast<const Uint32*>(s->pixels);
            EXPECT_EQ(std::count(p, p + 90 * 80, 0xff336699u), 90 * 80) << "drawn where frames go";
        }
        drawer.draw(e.drawList(), e.camera(), view);
        SDL_RenderPresent(renderer.get());
        return s;
    };
    const SurfacePtr plain = drawn(false), warmed = drawn(true);
    EXPECT_EQ(std::memcmp(plain->pixels, warmed->pixels, static_cast<std::size_t>(plain->pitch) * plain->h), 0);
}

// The page's first frame uploads its pictures a piece at a time, by a budget of bytes a
// piece: at least one picture each, in the list's order; once all are, the list draws
// as one uploaded at once.
TEST(SoftwareDrawing, AListUploadedAPieceAtATimeDrawsAsOneUploadedAtOnce) {
    test::TestEngine te(60, 80);
    Engine& e = *te.engine;
    e.registerScene("S", [](Engine& engine) {
        int order = 0;
        for (const auto& [name, w, h] : {std::tuple{"a", 30, 24}, std::tuple{"b", 30, 24}, std::tuple{"c", 12, 20}}) {
            engine.createObject(name).add<SpriteRenderer>(pattern(w, h, true), order++);
            engine.find(name)->setLocalScale({2, 2, 1});
        }
    });
    e.loadScene("S");
    te.frame();
    const Viewport view({60, 80}, {60, 80});
    const auto surface = [] {
        SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 60, 80, 32, kDrawFormat));
        SDL_FillRect(s.get(), nullptr, 0xff000000u);
        return s;
    };
    const SurfacePtr atOnce = surface();
    {
        RendererPtr renderer(SDL_CreateSoftwareRenderer(atOnce.get()));
        SdlSpriteDrawer drawer(renderer.get());
        drawer.draw(e.drawList(), e.camera(), view);
        SDL_RenderPresent(renderer.get());
    }
    struct Budget {
        std::size_t bytes;
        int pieces;
    };
    for (const Budget b : {Budget{1, 3}, Budget{30 * 24 * 4 + 1, 2}, Budget{std::size_t{1} << 20, 1}}) {
        SCOPED_TRACE(b.bytes);
        const SurfacePtr pieces = surface();
        RendererPtr renderer(SDL_CreateSoftwareRenderer(pieces.get()));
        SdlSpriteDrawer drawer(renderer.get());
        int made = 0;
        while (drawer.uploadSome(e.drawList(), b.bytes)) {
            ++made;
            EXPECT_EQ(drawer.uploaded(e.drawList()), made == b.pieces);
            ASSERT_LE(made, 3);
        }
        EXPECT_EQ(made, b.pieces);
        drawer.draw(e.drawList(), e.camera(), view);
        SDL_RenderPresent(renderer.get());
        EXPECT_EQ(std::memcmp(pieces->pixels, atOnce->pixels, static_cast<std::size_t>(atOnce->pitch) * atOnce->h), 0);
    }
}

// A picture from a file is drawn at one size, another, and the first again: the
// drawer lets go of the whole picture between and reads it again, and each frame has
// the pixels a drawer drawing it for the first time gives.
TEST(SoftwareDrawing, APictureReadAgainForANewSizeDrawsAsAtFirst) {
    test::TestEngine te(360, 640);
    Engine& e = *te.engine;
    AssetStore files("assets", decodeImageFile);
    const SpriteRef cup = files.sprite("cup");
    e.registerScene("S", [&](Engine& engine) { engine.createObject("cup").add<SpriteRenderer>(cup, 0); });
    e.loadScene("S");
    te.frame();
    const Viewport view({360, 640}, {360, 640});
    const auto drawn = [&](SurfaceSpriteDrawer& drawer) {
        SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 360, 640, 32, kDrawFormat));
        drawer.draw(e.drawList(), e.camera(), view, s.get());
        return s;
    };
    SurfaceSpriteDrawer kept;
    for (float scale : {0.3f, 0.5f, 0.3f, 0.3f}) {
        SCOPED_TRACE(scale);
        e.find("cup")->setLocalScale({scale, scale, 1});
        SurfaceSpriteDrawer fresh;
        const SurfacePtr again = drawn(kept), first = drawn(fresh);
        EXPECT_EQ(std::memcmp(again->pixels, first->pixels, static_cast<std::size_t>(first->pitch) * first->h), 0);
        EXPECT_FALSE(cup->texture->pixelsHeld());
    }
}

// A large picture drawn only scaled is read from its file straight into its scaled
// copy, a band of rows at a time: the same pixels as scaling the whole picture once
// read, at several sizes.
TEST(SoftwareDrawing, APictureReadIntoItsScaledCopyDrawsAsScaledWhole) {
    test::TestEngine te(360, 640);
    Engine& e = *te.engine;
    AssetStore files("assets", decodeImageFile);
    const SpriteRef cup = files.sprite("menu_background");
    e.registerScene("S", [&](Engine& engine) {
        engine.createObject("background").add<SpriteRenderer>(pattern(12, 20, false), 0);
        engine.find("background")->setLocalScale({70, 55, 1});
        engine.createObject("cup").add<SpriteRenderer>(cup, 1);
    });
    e.loadScene("S");
    te.frame();
    const Viewport view({360, 640}, {360, 640});
    const auto drawn = [&] {
        SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 360, 640, 32, kDrawFormat));
        SurfaceSpriteDrawer().draw(e.drawList(), e.camera(), view, s.get());
        return s;
    };
    for (float scale : {0.2f, 0.37f, 0.5f}) {
        SCOPED_TRACE(scale);
        e.find("cup")->setLocalScale({scale, scale, 1});
        cup->texture->releasePixels();
        const SurfacePtr streamed = drawn();
        ASSERT_FALSE(cup->texture->pixelsHeld());
        (void)cup->texture->pixels();  // held: the drawer scales the whole picture
        const SurfacePtr whole = drawn();
        EXPECT_EQ(std::memcmp(streamed->pixels, whole->pixels, static_cast<std::size_t>(whole->pitch) * whole->h), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, SoftwareDrawingTest,
                         ::testing::Values(WindowCase{"filled", {360, 640}, {360, 640}},
                                           WindowCase{"beside_bars", {900, 480}, {360, 480}},
                                           WindowCase{"scaled_into_a_resized_window", {500, 420}, {360, 640}}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace kel
