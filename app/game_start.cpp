/*
 * Installs one ads object as both SDK and overlay, then registers the scenes before loadScene()
 * asks for the opening one.
 */
#include "app/game_start.h"

#include <memory>

#include "app/game_scene_list.h"
#include "core/session.h"
#include "platform/ads/local_ads_sdk.h"
#include "platform/engine/engine.h"

void startGame(kel::Engine& engine) {
    auto ads = std::make_shared<kel::LocalAdsSdk>(engine.trace(), engine.assets());
    engine.setAds(ads);
    engine.addOverlay(ads);
    registerGameScenes(engine);
    engine.loadScene(openingScene(engine));
}
