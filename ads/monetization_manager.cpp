/*
 * Connects a scene component to the ads SDK: start() registers for callbacks and begins
 * initialisation, then a routine polls until the SDK is up before it shows the banner.
 * Interstitials are asked for through the game model's handle, and a request made while the SDK is
 * not ready is dropped, not queued.
 */
#include "ads/monetization_manager.h"

#include <nlohmann/json.hpp>

#include "core/game_model.h"
#include "platform/engine/engine.h"

// The game identifier and test flag are build settings (see CMakeLists.txt).
MonetizationManager::MonetizationManager() : gameId(KELVORO_ADS_GAME_ID), testMode(KELVORO_ADS_TEST_MODE) {}

void MonetizationManager::start() {
    kel::AdsSdk& ads = engine().ads();
    // onDestroyed() undoes this registration, so the SDK does not go on calling a component that
    // is gone.
    ads.addListener(*this);
    ads.initialize(gameId, testMode);
    engine().startRoutine(object(), ShowBannerWhenInitialized());
}

kel::Routine MonetizationManager::ShowBannerWhenInitialized() {
    kel::AdsSdk& ads = engine().ads();
    while (!ads.isInitialized()) co_await kel::WaitSeconds{kBannerPollSeconds};
    ads.setBannerPosition(kel::BannerPosition::BottomCenter);
    ads.showBanner(bannerPlacementId);
    // Records that showBanner() was called, not that the SDK confirmed a banner.
    bannerShown_ = true;
}

void MonetizationManager::ShowInterstitialAd() {
    kel::AdsSdk& ads = engine().ads();
    if (ads.isReady()) ads.show();
}

void MonetizationManager::onDestroyed() { engine().ads().removeListener(*this); }

void MonetizationManager::describe(nlohmann::json& fields) const {
    fields["gameId"] = gameId;
    fields["bannerPlacementId"] = bannerPlacementId;
    fields["testMode"] = testMode;
    fields["bannerShown"] = bannerShown_;
}

void requestInterstitialAd() {
    if (kel::SceneObject* object = GameModel::monetizationManager().get())
        if (auto* manager = object->get<MonetizationManager>()) manager->ShowInterstitialAd();
}

kel::SceneObject& monetizationManagerObject(kel::Engine& engine) {
    static constexpr const char* kName = "MonetizationManager";
    // Searching by name first keeps a second call from making a duplicate object.
    if (kel::SceneObject* kept = engine.find(kName)) return *kept;
    kel::SceneObject& manager = engine.createObject(kName);
    manager.add<MonetizationManager>();
    engine.keepAcrossSceneLoads(manager);
    return manager;
}
