// Costs of the two picture puzzles: cutting the picture into tiles, and busy frames.
#include <benchmark/benchmark.h>

#include "bench/bench_engine.h"
#include "core/game_model.h"
#include "core/game_scenes.h"
#include "core/picture_pieces.h"
#include "imagepuzzle/image_puzzle_idle_script.h"
#include "numim/num_im_idle_script.h"
#include "platform/sdl/sdl_screenshot.h"
#include "platform/sdl/upload_surface.h"

namespace {

std::unique_ptr<kel::Engine> swapPuzzle(int size) {
    GameModel::image_puzzle_grid_size(size);
    GameModel::image_puzzle_selected_image_index(0);
    return bench::sceneEngine(GameScenes::IMAGE_PUZZLE_IDLE);
}

// The 49 reads, textures and sprites of a 7×7 cut of an 840×840 picture.
void BM_Cut840PictureInto7x7(benchmark::State& state) {
    kel::Texture picture(840, 840);
    for (auto _ : state)
        for (int r = 0; r < 7; ++r)
            for (int c = 0; c < 7; ++c) benchmark::DoNotOptimize(cutPicturePiece(picture, c * 120, r * 120, 120, 120));
}
BENCHMARK(BM_Cut840PictureInto7x7)->Unit(benchmark::kMillisecond);

// The same cut, each tile then laid out for the drawer as its first frame uploads it.
void BM_CutAndUpload840PictureInto7x7(benchmark::State& state) {
    kel::Texture picture(840, 840);
    picture.setEdgesPadded(true);
    for (auto _ : state)
        for (int r = 0; r < 7; ++r)
            for (int c = 0; c < 7; ++c) {
                const kel::SpriteRef tile = cutPicturePiece(picture, c * 120, r * 120, 120, 120);
                const kel::UploadSurface made = kel::makeUploadSurface(*tile->texture);
                SDL_FreeSurface(made.surface);
            }
}
BENCHMARK(BM_CutAndUpload840PictureInto7x7)->Unit(benchmark::kMillisecond);

// The whole grid of the play scene: the cut plus 49 tiles cloned, scaled and placed.
void BM_Build7x7PictureGrid(benchmark::State& state) {
    auto engine = swapPuzzle(7);
    for (auto _ : state) {
        bench::rebuildScene(*engine, GameScenes::IMAGE_PUZZLE_IDLE);
    }
}
BENCHMARK(BM_Build7x7PictureGrid)->Unit(benchmark::kMillisecond);

// One frame while a finger drags a tile across a 7×7 grid; drawn in full by the software
// drawer into an off-screen 1080×1920 picture when the argument is 1.
void BM_FrameDuring7x7Drag(benchmark::State& state) {
    const bool drawn = state.range(0) != 0;
    auto engine = swapPuzzle(7);
    kel::SoftwareScreenshot screen;
    engine->find("ImagePuzzleController")->get<ImagePuzzleIdleScript>()->randomizeGrid();
    const kel::Vec2 start = engine->camera().worldToScreen({0.1f, 0.1f});
    kel::FrameInput held{{{0, kel::TouchPhase::Began, start}}, start, true};
    engine->step(held, 1.0f / 60);
    float x = start.x;
    for (auto _ : state) {
        x = x > 1000 ? 100 : x + 3;
        held.touches = {{0, kel::TouchPhase::Moved, {x, start.y}}};
        held.pointer = {x, start.y};
        engine->step(held, 1.0f / 60);
        if (drawn) screen.draw(*engine, bench::kScreen);
    }
}
BENCHMARK(BM_FrameDuring7x7Drag)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

std::unique_ptr<kel::Engine> numberPicture(int size) {
    auto data = std::make_shared<NumImUserData>();
    data->grid_size(size);
    data->level(1);
    GameModel::numImuserData(data);
    return bench::sceneEngine(GameScenes::NUMIM_IDLE);
}

// A 6×6 number-picture board: 35 tiles with their pieces cut from a 600×600 picture.
// The previous board is removed with the clock stopped.
void BM_BuildNumberPicture6x6(benchmark::State& state) {
    auto engine = numberPicture(6);
    auto* script = engine->find("NumImController")->get<NumImIdleScript>();
    for (auto _ : state) {
        state.PauseTiming();
        for (int c = 0; c < script->board.columns; ++c)
            for (int r = 0; r < script->board.rows; ++r) engine->destroy(*script->board.cell(c, r));
        engine->step({}, 1.0f / 60);
        script->board.resize(6, 6);
        state.ResumeTiming();
        script->generateGrid();
    }
}
BENCHMARK(BM_BuildNumberPicture6x6)->Unit(benchmark::kMicrosecond);

// A whole new play scene: the old one removed, the content built, the board made.
void BM_NumberPictureScene6x6(benchmark::State& state) {
    auto engine = numberPicture(6);
    for (auto _ : state) {
        bench::rebuildScene(*engine, GameScenes::NUMIM_IDLE);
    }
}
BENCHMARK(BM_NumberPictureScene6x6)->Unit(benchmark::kMicrosecond);

// One frame while a tile slides on a 6×6 number-picture board.
void BM_FrameDuringNumberPictureSlide6x6(benchmark::State& state) {
    auto engine = numberPicture(6);
    auto* script = engine->find("NumImController")->get<NumImIdleScript>();
    script->shuffle();
    SlidingBoard& board = script->board;
    for (auto _ : state) {
        bench::slideWhenStill(board, [&](SlidingTile& tile, PullClickEventArgs& args) {
            script->onPullClick(tile, args);
        });
        engine->step({}, 1.0f / 60);
    }
}
BENCHMARK(BM_FrameDuringNumberPictureSlide6x6);

}  // namespace
