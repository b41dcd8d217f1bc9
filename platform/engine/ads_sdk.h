#pragma once
#include <string>

namespace kel {

enum class ShowResult { Failed, Skipped, Finished };
enum class BannerPosition { BottomCenter };

// What an ads SDK tells the game. Callbacks come on the main thread, during frames.
class AdsListener {
public:
    virtual ~AdsListener() = default;
    virtual void onAdsReady(const std::string& placementId) = 0;
    virtual void onAdsError(const std::string& message) = 0;
    virtual void onAdsStarted(const std::string& placementId) = 0;
    virtual void onAdsFinished(const std::string& placementId, ShowResult result) = 0;
};

// An ads SDK: initialised once with a game identifier, then asked for a banner and
// for interstitials of its default placement.
class AdsSdk {
public:
    virtual ~AdsSdk() = default;
    virtual void addListener(AdsListener& listener) = 0;
    virtual void removeListener(AdsListener& listener) = 0;
    // Returns at once; initialisation completes later.
    virtual void initialize(const std::string& gameId, bool testMode) = 0;
    virtual bool isInitialized() const = 0;
    virtual bool isReady() const = 0;  // the default placement
    // Shows the default placement over the game, which goes on running.
    virtual void show() = 0;
    virtual void setBannerPosition(BannerPosition position) = 0;
    virtual void showBanner(const std::string& placementId) = 0;
};

}  // namespace kel
