/*
 * Runs test ads on game time alone: frame() adds each frame's time to the counters for
 * initialisation, for the rest between interstitials and for the one on screen, and acts when one
 * is full. show() starts an interstitial if readyNow() agrees, and each way of closing it goes
 * through closeInterstitial(), which tells the listeners the result. draw(), describe() and the
 * touch test take their rectangles from the same functions, so what is seen, reported and touched
 * agree.
 */
#include "platform/ads/local_ads_sdk.h"

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/hit_areas.h"
#include "platform/engine/inspector.h"

namespace kel {

const float kAdsMinIntervalSeconds = KELVORO_ADS_MIN_INTERVAL_S;

namespace {

DrawItem picture(const std::shared_ptr<Texture>& texture, Bounds world) {
    // The item holds a bare pointer and does not keep the texture alive; the asset store does, as
    // draw() asks it for the picture each time.
    DrawItem item;
    item.texture = texture.get();
    item.textureVersion = texture->version();
    item.source = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    item.world = world;
    return item;
}

Bounds screenBounds(const Camera& camera) {
    const float halfW = camera.screenWidth() / camera.pixelsPerUnit() / 2;
    return {-halfW, -camera.halfHeight, halfW, camera.halfHeight};
}

}  // namespace

LocalAdsSdk::LocalAdsSdk(Trace& trace, AssetStore& assets, LocalAdsSettings settings)
    : trace_(trace), assets_(assets), settings_(settings) {}

void LocalAdsSdk::ad(const char* what, bool shown) const {
    if (trace_.enabled()) trace_.event("ad", {{"what", what}, {"shown", shown}});
}

void LocalAdsSdk::addListener(AdsListener& listener) { listeners_.push_back(&listener); }

void LocalAdsSdk::removeListener(AdsListener& listener) {
    // Drops every entry of this listener, so one that was added twice is gone after a single call.
    std::erase(listeners_, &listener);
}

void LocalAdsSdk::initialize(const std::string&, bool) {
    ++initializeCalls_;
    ad("init", false);
    // A repeated call does not restart a running initialisation, and after completion it is only
    // counted and traced.
    if (!initialized_) initializing_ = true;
}

bool LocalAdsSdk::readyNow() const {
    // The first interstitial needs no rest. The small tolerance makes up for rounding in a sum of
    // many frame times.
    const bool rested = !shownBefore_ || sinceShown_ + 1e-6f >= settings_.minIntervalSeconds;
    return initialized_ && !interstitialShown_ && rested;
}

bool LocalAdsSdk::isReady() const {
    const bool ready = readyNow();
    // Asking is traced when the answer is no; show() calls readyNow() instead, so that a refusal
    // there leaves one trace line and not two.
    if (!ready) ad("interstitial", false);
    return ready;
}

void LocalAdsSdk::show() {
    if (!readyNow()) {
        ad("interstitial", false);
        // Listeners are called from a copy of the list, since a callback may add or remove
        // listeners and would otherwise upset the loop.
        for (auto* l : std::vector(listeners_)) l->onAdsFinished(kDefaultPlacement, ShowResult::Failed);
        return;
    }
    interstitialShown_ = true;
    shownFor_ = 0;
    shownBefore_ = true;
    // The rest counts from the start of the ad, not its end: with a minimum of 30 seconds, an ad
    // that ran for 5 leaves 25 to wait.
    sinceShown_ = 0;
    ad("interstitial", true);
    for (auto* l : std::vector(listeners_)) l->onAdsStarted(kDefaultPlacement);
}

void LocalAdsSdk::showBanner(const std::string&) {
    // A request made before initialisation has completed is not remembered: the banner stays off
    // until it is asked for again.
    bannerShown_ = initialized_;
    ad("banner", bannerShown_);
}

void LocalAdsSdk::closeInterstitial(ShowResult result) {
    // Cleared before the listeners hear of it, so that a callback asking isReady() no longer finds
    // this ad in the way.
    interstitialShown_ = false;
    trace_.event("ad", {{"what", "interstitial-closed"}});
    for (auto* l : std::vector(listeners_)) l->onAdsFinished(kDefaultPlacement, result);
}

Bounds LocalAdsSdk::closeControl(const Camera& camera) {
    const Bounds screen = screenBounds(camera);
    // On a 1080×1920 screen with halfHeight 5 the width is 5.625 units, so the side is 0.675 and
    // the margin 0.2025: the control spans x from 1.935 to 2.61.
    const float side = screen.width() * 0.12f;
    const float margin = side * 0.3f;
    return {screen.maxX - margin - side, screen.maxY - margin - side, screen.maxX - margin, screen.maxY - margin};
}

Bounds LocalAdsSdk::closeHitArea(const Camera& camera) {
    return hitAreas({closeControl(camera)}, camera.unitsOfDp(Engine::kTouchTargetDp), camera.worldBounds())[0];
}

bool LocalAdsSdk::frame(const FrameInput& input, const Camera& camera, float deltaTime) {
    if (initializing_) {
        sinceInit_ += deltaTime;
        // With initSeconds 1, a sum of 0.9999995 already counts as complete.
        if (sinceInit_ + 1e-6f >= settings_.initSeconds) {
            initializing_ = false;
            initialized_ = true;
            for (auto* l : std::vector(listeners_)) l->onAdsReady(kDefaultPlacement);
        }
    }
    // Must come before the return below, as the rest passes mostly while no ad is shown.
    if (shownBefore_) sinceShown_ += deltaTime;
    if (!interstitialShown_) return false;
    // The back key closes the ad, as its close control does, and reaches nothing else.
    if (input.back) {
        closeInterstitial(ShowResult::Skipped);
        return true;
    }
    shownFor_ += deltaTime;
    const Bounds close = closeHitArea(camera);
    for (const Touch& t : input.touches) {
        const Vec3 w = camera.screenToWorld({t.position.x, t.position.y, 0});
        // Only a touch that begins on the control closes the ad; a finger already down that slides
        // onto it does not. The closing frame still returns true, which keeps that touch from the
        // game.
        if (t.phase == TouchPhase::Began && holds(close, {w.x, w.y})) {
            closeInterstitial(ShowResult::Skipped);
            return true;
        }
    }
    if (shownFor_ + 1e-6f >= settings_.interstitialSeconds) closeInterstitial(ShowResult::Finished);
    return true;
}

double LocalAdsSdk::secondsUntilDue() const {
    // Infinity means nothing is timed. The rest between ads is left out, since its end calls no
    // listener and changes nothing on screen.
    double due = std::numeric_limits<double>::infinity();
    if (initializing_) due = std::max(0.0f, settings_.initSeconds - sinceInit_);
    if (interstitialShown_) due = std::min<double>(due, std::max(0.0f, settings_.interstitialSeconds - shownFor_));
    return due;
}

Bounds LocalAdsSdk::banner(const Camera& camera) const {
    const Bounds screen = screenBounds(camera);
    const auto picture = assets_.texture("ads/banner");
    // 90 % of the screen's width, and no wider than on a 9:16 screen: a banner keeps its
    // size on wider screens rather than growing into the game.
    const float w = std::min(screen.width(), screen.height() * 9 / 16) * 0.9f;
    // Keeps the picture's proportions; multiplying first makes the whole sum float, where height /
    // width alone would be an integer division.
    const float h = w * picture->height() / picture->width();
    return {-w / 2, screen.minY, w / 2, screen.minY + h};
}

void LocalAdsSdk::describe(nlohmann::ordered_json& parts, const Camera& camera) const {
    const auto corners = [](const Bounds& b) {
        return nlohmann::json::array({shortest(b.minX), shortest(b.minY), shortest(b.maxX), shortest(b.maxY)});
    };
    if (bannerShown_) parts.push_back({{"name", "banner"}, {"bounds", corners(banner(camera))}});
    if (interstitialShown_) {
        parts.push_back({{"name", "interstitial"}, {"bounds", corners(screenBounds(camera))}});
        parts.push_back({{"name", "interstitial-close"},
                         {"bounds", corners(closeControl(camera))},
                         {"hit", corners(closeHitArea(camera))}});
    }
}

void LocalAdsSdk::draw(std::vector<DrawItem>& items, const Camera& camera) const {
    const Bounds screen = screenBounds(camera);
    // Added from back to front: the interstitial covers the banner, and the close control lies on
    // top of both.
    if (bannerShown_) items.push_back(picture(assets_.texture("ads/banner"), banner(camera)));
    if (interstitialShown_) {
        items.push_back(picture(assets_.texture("ads/interstitial"), screen));
        items.push_back(picture(assets_.texture("ads/close"), closeControl(camera)));
    }
}

}  // namespace kel
