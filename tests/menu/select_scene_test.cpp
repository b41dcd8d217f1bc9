/*
 * Runs the built menu scene in a test engine and checks its layout, its screen metrics and where
 * taps lead. Menu registers the scene, swaps in blank pictures after each build and turns on
 * tracing before the first load; the tests then tap through te and read the result from the scene
 * name and the trace text. GameModel keeps its state outside the engine, so each Menu resets it
 * first.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "core/buttons.h"
#include "core/game_model.h"
#include "core/game_scenes.h"
#include "menu/select_scene_button.h"
#include "menu/select_scene_design.h"
#include "tests/support/scene_harness.h"
#include "tests/support/test_engine.h"

namespace {

using kel::test::TestEngine;

// The menu over blank pictures sized like the real ones: a 1080×1920 background and
// 256-pixel buttons. Every other scene is an empty stand-in.
struct Menu {
    explicit Menu(int w, int h) : te(w, h) {
        GameModel::reset();
        auto& e = *te.engine;
        // The pictures are replaced inside the registered builder, so a reload through loadScene
        // gets them as well, not just the first load.
        e.registerScene(GameScenes::SELECT_SCENE, [](kel::Engine& engine) {
            buildSelectScene(engine);
            for (auto* o : engine.liveObjects()) {
                auto* r = o->get<kel::SpriteRenderer>();
                if (!r) continue;
                const bool background = o->name() == "sceneBackground";
                r->sprite = kel::test::blankSprite(background ? 1080 : 256, background ? 1920 : 256);
                // The collider has to match the new picture: 256 pixels at 100 per unit give a box
                // of 2.56 units before scaling.
                if (auto* box = o->get<kel::BoxCollider>()) box->size = {r->sprite->rect.w / 100, r->sprite->rect.h / 100};
            }
        });
        for (const char* scene : {GameScenes::PUZZLE_15_SELECT_SCENE, GameScenes::IMAGE_PUZZLE_SELECT,
                                  GameScenes::DRAG_PUZZLE_SELECT, GameScenes::NUMIM_SELECT})
            e.registerScene(scene, kel::test::emptyScene);
        e.trace().enable(trace);
        e.loadScene(GameScenes::SELECT_SCENE);
        te.frame();
    }
    kel::SceneObject& object(const char* name) { return *te.engine->find(name); }

    // Declared ahead of te, so it is built first and destroyed last: the engine that traces into
    // it never outlives it.
    std::ostringstream trace;
    TestEngine te;
};

struct Layout {
    int width, height;
    float centre;        // |x| = |y| of every button centre
    float buttonPixels;  // drawn width in scene pixels
};

class MenuLayout : public testing::TestWithParam<Layout> {};

TEST_P(MenuLayout, ButtonsFormASquareAroundTheCentre) {
    const Layout l = GetParam();
    Menu menu(l.width, l.height);
    const struct {
        const char* name;
        float sx, sy;
    } buttons[] = {{"btnPuzzle15", 1, 1}, {"btnPuzzleImage", -1, -1}, {"btnDragPuzzle", 1, -1}, {"btnNumImPuzzle", -1, 1}};
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.name);
        const kel::SceneObject& o = menu.object(b.name);
        EXPECT_FLOAT_EQ(o.position().x, b.sx * l.centre);
        EXPECT_FLOAT_EQ(o.position().y, b.sy * l.centre);
        EXPECT_FLOAT_EQ(o.localScale().x * 256, l.buttonPixels);
        EXPECT_EQ(o.localScale().x, o.localScale().y);
    }
}

// The scene is 10 units high, so 1536×2048 is 7.5 units wide: a centre lies at 0.15 of that,
// 1.125, and a button takes a fifth of 750 pixels, 150. For 1080×1920 a fifth of 562 is 112.4, cut
// to 112.
INSTANTIATE_TEST_SUITE_P(Screens, MenuLayout,
                         testing::Values(Layout{1080, 1920, 0.843f, 112}, Layout{1536, 2048, 1.125f, 150},
                                         Layout{1080, 2400, 0.675f, 90}));

TEST(Menu, BackgroundFillsTheScene) {
    Menu menu(1080, 1920);
    const auto bounds = *menu.object("sceneBackground").get<kel::SpriteRenderer>()->bounds();
    EXPECT_NEAR(bounds.width() * 100, 562, 1e-3);
    EXPECT_NEAR(bounds.height() * 100, 1000, 1e-3);
}

TEST(Menu, ComputesTheScreenMetricsEveryTimeItStarts) {
    Menu menu(1080, 1920);
    EXPECT_FLOAT_EQ(GameModel::scene_unit_w(), 5.62f);
    // The first load has already set 5.62; a reload on the wider screen must replace it, so a
    // value computed once and kept would show here.
    menu.te.engine->setScreen(1536, 2048);
    menu.te.engine->loadScene(GameScenes::SELECT_SCENE);
    menu.te.frames(2);
    EXPECT_FLOAT_EQ(GameModel::scene_unit_w(), 7.5f);
}

TEST(Menu, TheBackKeyAsksToCloseTheApp) {
    Menu menu(1080, 1920);
    EXPECT_FALSE(menu.te.engine->closeRequested());
    menu.te.backKey();
    menu.te.frame();
    EXPECT_TRUE(menu.te.engine->closeRequested());
    EXPECT_EQ(menu.te.engine->sceneName(), GameScenes::SELECT_SCENE);
    EXPECT_EQ(menu.trace.str().find("\"click\""), std::string::npos);
}

TEST(Menu, EachButtonLeadsToItsGame) {
    const struct {
        const char* button;
        const char* scene;
    } cases[] = {{"btnPuzzle15", GameScenes::PUZZLE_15_SELECT_SCENE},
                 {"btnPuzzleImage", GameScenes::IMAGE_PUZZLE_SELECT},
                 {"btnDragPuzzle", GameScenes::DRAG_PUZZLE_SELECT},
                 {"btnNumImPuzzle", GameScenes::NUMIM_SELECT}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        Menu menu(1080, 1920);
        // Copied before the tap, because the tap replaces the scene the button lives in.
        const kel::Vec3 at = menu.object(c.button).position();
        menu.te.tapWorld({at.x, at.y});
        menu.te.frame();
        EXPECT_EQ(menu.te.engine->sceneName(), c.scene);
        EXPECT_NE(menu.trace.str().find(std::string("\"type\":\"") + c.scene + "\""), std::string::npos);
    }
}

TEST(Menu, TouchBetweenTheButtonsDoesNothing) {
    Menu menu(1080, 1920);
    // Buttons are 1.12 units wide around ±0.843, so they begin 0.283 from each axis. The points
    // are the centre and the middles of the gaps at the right and at the bottom.
    for (kel::Vec2 at : {kel::Vec2{0, 0}, kel::Vec2{0.843f, 0}, kel::Vec2{0, -0.843f}}) {
        menu.te.tapWorld(at);
        menu.te.frame();
    }
    EXPECT_EQ(menu.te.engine->sceneName(), GameScenes::SELECT_SCENE);
    EXPECT_EQ(menu.trace.str().find("click"), std::string::npos);
}

TEST(Menu, UnknownClickTypeIsIgnored) {
    Menu menu(1080, 1920);
    auto* button = menu.object("btnPuzzle15").get<SelectSceneBtnScript>();
    // The button keeps its place; what changes is the name it sends, now one that no scene is
    // registered under.
    button->setBtnNavigation("NoSuchScene");
    const kel::Vec3 at = menu.object("btnPuzzle15").position();
    menu.te.tapWorld({at.x, at.y});
    menu.te.frame();
    EXPECT_EQ(menu.te.engine->sceneName(), GameScenes::SELECT_SCENE);
}

}  // namespace
