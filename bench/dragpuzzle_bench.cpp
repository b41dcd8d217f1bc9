// Costs of the pyramid puzzle as the board grows with the level: building it, and an
// idle frame in which every item runs its touch test.
#include <benchmark/benchmark.h>

#include "bench/bench_engine.h"
#include "core/game_model.h"
#include "core/game_scenes.h"
#include "dragpuzzle/level_plan.h"
#include "dragpuzzle/pyramid_deal.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/sdl/sdl_screenshot.h"

namespace {

std::unique_ptr<kel::Engine> pyramidEngine(int level) {
    GameModel::drag_puzzle_level(level);
    return bench::sceneEngine(GameScenes::DRAG_PUZZLE);
}

// Level L holds 4 × 3·L·(L+1)/2 items: 12, 180, 660, 2,520 and 7,560 at levels 1, 5, 10, 20
// and 35, the highest level a scene is built for (kMaxBuiltLevel).
void BM_BuildPyramids(benchmark::State& state) {
    auto engine = pyramidEngine(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        bench::rebuildScene(*engine, GameScenes::DRAG_PUZZLE);
    }
}
BENCHMARK(BM_BuildPyramids)->Arg(1)->Arg(5)->Arg(10)->Arg(20)->Arg(35)->Unit(benchmark::kMillisecond);

// Putting level 35's 7,560 items in drawing order, as the first frame's draw list does:
// one sprite changes its order, and the list is sorted again.
void BM_SortPyramidsDrawOrder(benchmark::State& state) {
    auto engine = pyramidEngine(35);
    kel::SpriteRenderer* moved = nullptr;
    for (kel::SceneObject* o : engine->liveObjects())
        if (auto* r = o->get<kel::SpriteRenderer>()) moved = r;
    int order = moved->order;
    for (auto _ : state) {
        moved->order = order = order == 100 ? -100 : 100;
        benchmark::DoNotOptimize(engine->drawList().size());
    }
}
BENCHMARK(BM_SortPyramidsDrawOrder)->Unit(benchmark::kMicrosecond);

// Dealing a board that can be won: the hidden game and the four pyramids laid out from it.
void BM_DealPyramids(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const LevelPlan plan = planLevel(level, kItemTemplateCount);
    std::uint32_t seed = 1;
    for (auto _ : state) benchmark::DoNotOptimize(dealPyramids(level, plan, seed++));
}
BENCHMARK(BM_DealPyramids)->Arg(1)->Arg(10)->Arg(20)->Arg(35)->Unit(benchmark::kMillisecond);

void BM_IdlePyramidFrame(benchmark::State& state) {
    auto engine = pyramidEngine(static_cast<int>(state.range(0)));
    for (auto _ : state) engine->step({}, 1.0f / 60);
}
BENCHMARK(BM_IdlePyramidFrame)->Arg(1)->Arg(5)->Arg(10)->Arg(20)->Arg(30)->Arg(35)->Unit(benchmark::kMicrosecond);

// An idle frame and its draw list, as the window builds it to see whether anything changed.
void BM_IdlePyramidFrameWithDrawList(benchmark::State& state) {
    auto engine = pyramidEngine(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        engine->step({}, 1.0f / 60);
        benchmark::DoNotOptimize(engine->drawList().size());
    }
}
BENCHMARK(BM_IdlePyramidFrameWithDrawList)->Arg(20)->Arg(35)->Unit(benchmark::kMicrosecond);

// An idle frame drawn in full by the software drawer into an off-screen 1080×1920 picture.
void BM_DrawnPyramidFrame(benchmark::State& state) {
    auto engine = pyramidEngine(static_cast<int>(state.range(0)));
    kel::SoftwareScreenshot screen;
    screen.draw(*engine, bench::kScreen);
    for (auto _ : state) {
        engine->step({}, 1.0f / 60);
        screen.draw(*engine, bench::kScreen);
    }
}
BENCHMARK(BM_DrawnPyramidFrame)->Arg(20)->Unit(benchmark::kMillisecond);

// A frame in which a finger comes down on empty ground: every item tests the touch.
void BM_TouchPyramidFrame(benchmark::State& state) {
    auto engine = pyramidEngine(static_cast<int>(state.range(0)));
    kel::FrameInput touch;
    touch.touches.push_back({0, kel::TouchPhase::Began, {540, 1700}});
    for (auto _ : state) engine->step(touch, 1.0f / 60);
}
BENCHMARK(BM_TouchPyramidFrame)->Arg(20)->Arg(30)->Arg(35)->Unit(benchmark::kMicrosecond);

}  // namespace
