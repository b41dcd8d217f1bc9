#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/ads_sdk.h"
#include "platform/engine/asset_store.h"
#include "platform/engine/overlay.h"
#include "platform/engine/trace.h"

namespace kel {

// The build's shortest time between two interstitials, in seconds of play
// (KELVORO_ADS_MIN_INTERVAL_S; 0 means none).
extern const float kAdsMinIntervalSeconds;

struct LocalAdsSettings {
    float initSeconds = 1;          // from initialize() until it reports itself ready
    float interstitialSeconds = 5;  // an interstitial closes by itself after this
    // After an interstitial was shown, the default placement is ready again only once
    // this much game time has passed (time in the background does not count); 0: at once.
    float minIntervalSeconds = kAdsMinIntervalSeconds;
};

// An ads SDK that needs no network: it shows placeholder test ads. Initialisation
// completes a moment after it is asked for; the banner is a strip at the bottom
// centre; an interstitial covers the screen, takes every touch and the back key while
// it is shown and closes on a touch of its close control, on the back key or by
// itself. The game runs on underneath. The default placement is ready at most once
// per minIntervalSeconds of play, in test mode too.
//
// Trace: {"event":"ad","what":"init"} on initialize(), "banner" on showBanner(),
// "interstitial" on show() and on an isReady() that says no (shown false then), and
// "interstitial-closed" when an interstitial goes away.
class LocalAdsSdk : public AdsSdk, public Overlay {
public:
    static constexpr const char* kDefaultPlacement = "video";

    LocalAdsSdk(Trace& trace, AssetStore& assets, LocalAdsSettings settings = {});

    void addListener(AdsListener& listener) override;
    void removeListener(AdsListener& listener) override;
    void initialize(const std::string& gameId, bool testMode) override;
    bool isInitialized() const override { return initialized_; }
    bool isReady() const override;
    void show() override;
    void setBannerPosition(BannerPosition position) override { (void)position; }
    void showBanner(const std::string& placementId) override;

    bool frame(const FrameInput& input, const Camera& camera, float deltaTime) override;
    void draw(std::vector<DrawItem>& items, const Camera& camera) const override;
    double secondsUntilDue() const override;
    void describe(nlohmann::ordered_json& parts, const Camera& camera) const override;

    bool bannerShown() const { return bannerShown_; }
    bool interstitialShown() const { return interstitialShown_; }
    int initializeCalls() const { return initializeCalls_; }

    // Where the close control of an interstitial sits, in world units, and the area
    // that takes its touches: the control grown to a fingertip's size.
    static Bounds closeControl(const Camera& camera);
    static Bounds closeHitArea(const Camera& camera);
    // Where the banner sits while it is shown.
    Bounds banner(const Camera& camera) const;

private:
    bool readyNow() const;
    void closeInterstitial(ShowResult result);
    void ad(const char* what, bool shown) const;

    Trace& trace_;
    AssetStore& assets_;
    LocalAdsSettings settings_;
    std::vector<AdsListener*> listeners_;
    int initializeCalls_ = 0;
    bool initializing_ = false;
    bool initialized_ = false;
    float sinceInit_ = 0;
    bool bannerShown_ = false;
    bool interstitialShown_ = false;
    float shownFor_ = 0;
    bool shownBefore_ = false;
    float sinceShown_ = 0;  // game time since the last interstitial was shown
};

}  // namespace kel
