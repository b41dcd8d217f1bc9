/*
 * Sets up headless engines for the benchmarks, with silent audio and a fixed seed. gameEngine
 * assembles the engine, sceneEngine loads a scene into a new one and steps it once, and
 * rebuildScene repeats that load and step on an engine already running.
 */
#include "bench/bench_engine.h"

#include "app/game_scene_list.h"
#include "core/game_model.h"
#include "platform/ads/local_ads_sdk.h"
#include "platform/headless/silent_audio.h"
#include "platform/sdl/sdl_image_decoder.h"

namespace bench {

std::unique_ptr<kel::Engine> gameEngine(std::string dataDirectory) {
    kel::EngineSetup setup;
    setup.dataDirectory = std::move(dataDirectory);
    setup.assetDirectory = KELVORO_ASSET_DIR;
    setup.decodeImage = kel::decodeImageFile;
    setup.audio = std::make_shared<kel::SilentAudio>(KELVORO_ASSET_DIR);
    setup.seed = 1;
    auto engine = std::make_unique<kel::Engine>(std::move(setup));
    // Made after the engine because it takes the engine's trace and assets; the one shared object
    // is then both the ads service and an overlay.
    auto ads = std::make_shared<kel::LocalAdsSdk>(engine->trace(), engine->assets());
    engine->setAds(ads);
    engine->addOverlay(ads);
    registerGameScenes(*engine);
    return engine;
}

std::unique_ptr<kel::Engine> sceneEngine(const char* scene, std::string dataDirectory) {
    auto engine = gameEngine(std::move(dataDirectory));
    GameModel::setScreenMetrics(engine->screenWidth(), engine->screenHeight());
    engine->loadScene(scene);
    engine->step({}, 1.0f / 60);
    return engine;
}

void slideWhenStill(SlidingBoard& board, const std::function<void(SlidingTile&, PullClickEventArgs&)>& pullClick) {
    if (board.allow_to_move) return;
    for (int c = 0; c < board.columns; ++c)
        for (int r = 0; r < board.rows; ++r)
            if (board.cell(c, r)->tag() == "Empty") {
                // An empty cell in column 3 has column 2 touched, one in column 0 has column 1, so
                // the board needs at least two columns.
                PullClickEventArgs args{0, c > 0 ? c - 1 : c + 1, r};
                pullClick(board.tileAt(args.column, r), args);
            }
}

void rebuildScene(kel::Engine& engine, const char* scene) {
    engine.loadScene(scene);
    engine.step({}, 1.0f / 60);
}

}  // namespace bench
