#include "bench/bench_engine.h"

#include "app/game_scene_list.h"
#include "platform/ads/local_ads_sdk.h"
#include "platform/headless/silent_audio.h"
#include "platform/sdl/sdl_image_decoder.h"

namespace bench {

std::unique_ptr<kel::Engine> gameEngine() {
    kel::EngineSetup setup;
    setup.assetDirectory = KELVORO_ASSET_DIR;
    setup.decodeImage = kel::decodeImageFile;
    setup.audio = std::make_shared<kel::SilentAudio>(KELVORO_ASSET_DIR);
    setup.seed = 1;
    auto engine = std::make_unique<kel::Engine>(std::move(setup));
    auto ads = std::make_shared<kel::LocalAdsSdk>(engine->trace(), engine->assets());
    engine->setAds(ads);
    engine->addOverlay(ads);
    registerGameScenes(*engine);
    return engine;
}

}  // namespace bench
