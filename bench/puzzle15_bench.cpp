// Costs of the sliding number puzzle: building a 6×6 board and a frame mid-slide.
#include <benchmark/benchmark.h>

#include "bench/bench_engine.h"
#include "core/count_label.h"
#include "core/game_model.h"
#include "core/game_scenes.h"
#include "core/tile_order.h"
#include "puzzle15/puzzle15_script.h"
#include "platform/sdl/sdl_screenshot.h"
#include "platform/sdl/upload_surface.h"

namespace {

std::unique_ptr<kel::Engine> boardEngine(int size) {
    GameModel::tiles_number(size);
    return bench::sceneEngine(GameScenes::PUZZLE_15_SCENE);
}

// The shuffled, solvable order of 35 tiles.
void BM_TileOrder6x6(benchmark::State& state) {
    kel::Prng generator(1);
    for (auto _ : state) benchmark::DoNotOptimize(solvableTileOrder(35, generator));
}
BENCHMARK(BM_TileOrder6x6);

// A fresh play scene of 6×6: the scene's content and the board (36 tiles, 36 plates).
void BM_Build6x6Board(benchmark::State& state) {
    auto engine = boardEngine(6);
    for (auto _ : state) {
        bench::rebuildScene(*engine, GameScenes::PUZZLE_15_SCENE);
    }
}
BENCHMARK(BM_Build6x6Board)->Unit(benchmark::kMicrosecond);

// One frame while a tile slides on a 6×6 board; a new slide starts whenever one ends.
void BM_FrameDuringSlide6x6(benchmark::State& state) {
    auto engine = boardEngine(6);
    auto* script = engine->find("Puzzle15Controller")->get<Puzzle15Script>();
    SlidingBoard& board = script->board;
    for (auto _ : state) {
        bench::slideWhenStill(board, [&](SlidingTile& tile, PullClickEventArgs& args) {
            script->onPullClick(tile, args);
        });
        engine->step({}, 1.0f / 60);
    }
}
BENCHMARK(BM_FrameDuringSlide6x6);

// The same frame drawn in full by the software drawer into an off-screen 1080×1920 picture.
void BM_DrawnFrameDuringSlide6x6(benchmark::State& state) {
    auto engine = boardEngine(6);
    auto* script = engine->find("Puzzle15Controller")->get<Puzzle15Script>();
    SlidingBoard& board = script->board;
    kel::SoftwareScreenshot screen;
    screen.draw(*engine, bench::kScreen);
    for (auto _ : state) {
        bench::slideWhenStill(board, [&](SlidingTile& tile, PullClickEventArgs& args) {
            script->onPullClick(tile, args);
        });
        engine->step({}, 1.0f / 60);
        screen.draw(*engine, bench::kScreen);
    }
}
BENCHMARK(BM_DrawnFrameDuringSlide6x6)->Unit(benchmark::kMillisecond);

// Painting the figures of the counts band again (a new move or second): "M 123  T 12:34".
void BM_PaintCountsText(benchmark::State& state) {
    auto engine = boardEngine(6);
    for (auto _ : state)
        benchmark::DoNotOptimize(paintLabel(engine->assets(), {{"M 123", 418}, {"  "}, {"T 12:34", 454}}, Backing::None));
}
BENCHMARK(BM_PaintCountsText)->Unit(benchmark::kMicrosecond);

// The painted figures made ready for drawing, as after each new move or second: their
// clear pixels padded and the pixels laid out for the drawer.
void BM_UploadCountsText(benchmark::State& state) {
    auto engine = boardEngine(6);
    const auto text = paintLabel(engine->assets(), {{"M 123", 418}, {"  "}, {"T 12:34", 454}}, Backing::None);
    for (auto _ : state) {
        const kel::UploadSurface made = kel::makeUploadSurface(*text);
        SDL_FreeSurface(made.surface);
    }
    state.counters["pixels"] = static_cast<double>(text->width()) * text->height();
}
BENCHMARK(BM_UploadCountsText)->Unit(benchmark::kMicrosecond);

}  // namespace
