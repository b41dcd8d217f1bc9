// The session: saving a board (encoded, written to a temporary file, synced to the disk,
// renamed over the old one) and bringing it back at start-up (read, checked, the play
// scene built from it), for the largest sliding board and the largest pyramids.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/bench_engine.h"
#include "core/game_model.h"
#include "core/game_scenes.h"
#include "core/progress_files.h"
#include "core/session.h"
#include "dragpuzzle/drag_puzzle_script.h"
#include "puzzle15/puzzle15_script.h"

namespace {

// A scratch data folder that goes with the benchmark.
struct ScratchFolder {
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kelvoro-bench-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~ScratchFolder() { std::filesystem::remove_all(path); }
    std::string path;
};

std::unique_ptr<kel::Engine> playEngine(const char* scene, const std::string& data) {
    GameModel::tiles_number(6);
    GameModel::drag_puzzle_level(35);
    auto engine = bench::sceneEngine(scene, data);
    engine->step({}, 1.0f / 60);
    return engine;
}

kel::ScriptComponent& controller(kel::Engine& engine, const char* scene) {
    if (std::string(scene) == GameScenes::DRAG_PUZZLE) return *engine.find("DragPuzzleController")->get<DragPuzzleScript>();
    return *engine.find("Puzzle15Controller")->get<Puzzle15Script>();
}

// The save the app makes when it goes to the background (the same as after a move).
void BM_SessionSave(benchmark::State& state, const char* scene) {
    ScratchFolder data;
    auto engine = playEngine(scene, data.path);
    kel::ScriptComponent& c = controller(*engine, scene);
    for (auto _ : state) c.onPause();
    state.counters["bytes"] = static_cast<double>(
        std::filesystem::file_size(data.path + GameModel::data_dir_path + "/" + SessionFile::FILE));
}
BENCHMARK_CAPTURE(BM_SessionSave, sliding_6x6, GameScenes::PUZZLE_15_SCENE)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SessionSave, pyramid_level_35, GameScenes::DRAG_PUZZLE)->Unit(benchmark::kMillisecond);

// Start-up with a kept session: the file read and checked, then the first frame, in which
// the play scene is built from it.
void BM_SessionRestore(benchmark::State& state, const char* scene) {
    ScratchFolder data;
    auto first = playEngine(scene, data.path);
    saveProgressLevel(*first, ProgressFiles::DRAG_FILE, ProgressFiles::DRAG_KEY, 35);
    first->pause();
    first.reset();
    for (auto _ : state) {
        state.PauseTiming();
        GameModel::reset();
        auto engine = bench::gameEngine(data.path);
        state.ResumeTiming();
        engine->loadScene(openingScene(*engine));
        engine->step({}, 1.0f / 60);
        state.PauseTiming();
        if (engine->sceneName() != scene) {
            state.SkipWithError("the session did not open its scene");
            break;
        }
        engine.reset();
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(BM_SessionRestore, sliding_6x6, GameScenes::PUZZLE_15_SCENE)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SessionRestore, pyramid_level_35, GameScenes::DRAG_PUZZLE)->Unit(benchmark::kMillisecond);

}  // namespace
