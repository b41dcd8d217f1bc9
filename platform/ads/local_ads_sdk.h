#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/ads_sdk.h"
#include "platform/engine/asset_store.h"
#include "platform/engine/overlay.h"
#include "platform/engine/trace.h"

namespace kel {

struct LocalAdsSettings {
    float initSeconds = 1;          // from initialize() until it reports itself ready
    float interstitialSeconds = 5;  // an interstitial closes by itself after this
};

// An ads SDK that needs no network: it shows placeholder test ads. Initialisation
// completes a moment after it is asked for; the banner is a strip at the bottom
// centre; an interstitial covers the screen, takes every touch and the back key while
// it is shown and closes on a touch of its close control, on the back key or by
// itself. The game runs on underneath.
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

    bool bannerShown() const { return bannerShown_; }
    bool interstitialShown() const { return interstitialShown_; }
    int initializeCalls() const { return initializeCalls_; }

    // Where the close control of an interstitial sits, in world units.
    static Bounds closeControl(const Camera& camera);

private:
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
};

}  // namespace kel
