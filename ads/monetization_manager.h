#pragma once
#include <string>

#include "platform/engine/ads_sdk.h"
#include "platform/engine/routine.h"
#include "platform/engine/scene_object.h"

// The game's link to the ads SDK, on an object that survives scene loads: it
// initialises the SDK on its first frame, shows the banner at the bottom centre once
// the SDK is ready, and shows an interstitial when a game asks for one.
class MonetizationManager : public kel::Uncloneable<kel::ScriptComponent>,
                            public kel::AdsListener {
public:
    static constexpr float kBannerPollSeconds = 0.5f;

    MonetizationManager();

    std::string gameId;
    std::string bannerPlacementId = "bannerPlacement";
    bool testMode;

    void start() override;
    void onDestroyed() override;
    void describe(nlohmann::json& fields) const override;

    // Shows the SDK's default placement if it is ready; otherwise nothing.
    void ShowInterstitialAd();
    kel::Routine ShowBannerWhenInitialized();

    // The SDK's callbacks; the game takes no action on them.
    void onAdsReady(const std::string&) override {}
    void onAdsError(const std::string&) override {}
    void onAdsStarted(const std::string&) override {}
    void onAdsFinished(const std::string&, kel::ShowResult) override {}

private:
    bool bannerShown_ = false;
};

// The object that carries the manager. One lives for the whole process: the first
// call makes it, kept across scene loads, and later calls find it.
kel::SceneObject& monetizationManagerObject(kel::Engine& engine);

// Asks the manager held by the game model for an interstitial, if it still exists.
void requestInterstitialAd();
