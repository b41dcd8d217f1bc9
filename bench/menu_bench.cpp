// Frame and start-up costs of the main menu in the headless engine.
#include <benchmark/benchmark.h>

#include "bench/bench_engine.h"
#include "core/game_scenes.h"
#include "platform/engine/asset_store.h"
#include "platform/sdl/row_stretch.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/sdl_image_decoder.h"
#include "platform/sdl/sdl_screenshot.h"
#include "platform/sdl/upload_surface.h"

namespace {

std::unique_ptr<kel::Engine> menuEngine() {
    auto engine = bench::gameEngine();
    engine->loadScene(GameScenes::SELECT_SCENE);
    return engine;
}

// One frame of the idle menu: every button polls the touch input.
void BM_MenuFrame(benchmark::State& state) {
    auto engine = menuEngine();
    engine->step({}, 1.0f / 60);
    for (auto _ : state) engine->step({}, 1.0f / 60);
}
BENCHMARK(BM_MenuFrame);

// One frame in which a finger comes down between the buttons: the hit tests run.
void BM_MenuFrameWithTouch(benchmark::State& state) {
    auto engine = menuEngine();
    engine->step({}, 1.0f / 60);
    kel::FrameInput touch;
    touch.touches.push_back({0, kel::TouchPhase::Began, {540, 960}});
    for (auto _ : state) engine->step(touch, 1.0f / 60);
}
BENCHMARK(BM_MenuFrameWithTouch);

// One menu frame drawn in full by the software drawer into an off-screen 1080×1920 picture.
void BM_DrawnMenuFrame(benchmark::State& state) {
    auto engine = menuEngine();
    engine->step({}, 1.0f / 60);
    kel::SoftwareScreenshot screen;
    screen.draw(*engine, bench::kScreen);
    for (auto _ : state) {
        engine->step({}, 1.0f / 60);
        screen.draw(*engine, bench::kScreen);
    }
}
BENCHMARK(BM_DrawnMenuFrame)->Unit(benchmark::kMillisecond);

// From nothing to the first drawn frame: engine, scene, pictures decoded and drawn.
void BM_StartUpToFirstDrawnFrame(benchmark::State& state) {
    for (auto _ : state) {
        auto engine = menuEngine();
        engine->step({}, 1.0f / 60);
        kel::SoftwareScreenshot screen;
        screen.draw(*engine, {engine->screenWidth(), engine->screenHeight()});
    }
}
BENCHMARK(BM_StartUpToFirstDrawnFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

// The one full-screen picture the first frame needs, read from its file into the
// drawing format as the software drawer reads it: the floor under the window's start-up.
void BM_ReadMenuBackgroundForDrawing(benchmark::State& state) {
    kel::AssetStore store(KELVORO_ASSET_DIR, kel::decodeImageFile);
    const auto picture = store.texture("menu_background");
    for (auto _ : state) kel::SurfacePtr(kel::makeUploadSurface(*picture).surface);
}
BENCHMARK(BM_ReadMenuBackgroundForDrawing)->Unit(benchmark::kMillisecond);

// The same picture read a band at a time into its copy for a 540×960 window.
void BM_ReadMenuBackgroundIntoItsCopy(benchmark::State& state) {
    kel::AssetStore store(KELVORO_ASSET_DIR, kel::decodeImageFile);
    const auto picture = store.texture("menu_background");
    for (auto _ : state) kel::SurfacePtr(kel::readScaledUploadSurface(*picture, 539, 960).surface);
}
BENCHMARK(BM_ReadMenuBackgroundIntoItsCopy)->Unit(benchmark::kMillisecond);

// The first frame's other pictures (title, the four game buttons, the banner), read
// from their files into the drawing format.
void BM_ReadMenusOtherPictures(benchmark::State& state) {
    kel::AssetStore store(KELVORO_ASSET_DIR, kel::decodeImageFile);
    std::vector<std::shared_ptr<kel::Texture>> pictures;
    for (const char* name : {"menu_title", "btn_puzzle15", "btn_image_puzzle", "btn_numim", "btn_drag_puzzle", "ads/banner"})
        pictures.push_back(store.texture(name));
    for (auto _ : state)
        for (const auto& picture : pictures) kel::SurfacePtr(kel::makeUploadSurface(*picture).surface);
}
BENCHMARK(BM_ReadMenusOtherPictures)->Unit(benchmark::kMillisecond);

// Its scaling alone: 1080×1920 rows fed to the row scaler for the 539×960 copy.
void BM_ScaleMenuBackgroundRows(benchmark::State& state) {
    const std::vector<Uint32> row(1080 * 2, 0xff336699u);
    kel::SurfacePtr copy(SDL_CreateRGBSurfaceWithFormat(0, 539, 960, 32, kel::kDrawFormat));
    for (auto _ : state) {
        kel::RowStretch stretch(1080, 1920, copy.get());
        for (int y = 0; y < 1920; ++y) stretch.add(&row[(y % 2) * 1080]);
        benchmark::DoNotOptimize(copy->pixels);
    }
}
BENCHMARK(BM_ScaleMenuBackgroundRows)->Unit(benchmark::kMillisecond);

}  // namespace

