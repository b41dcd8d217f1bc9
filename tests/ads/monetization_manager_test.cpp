/*
 * Plays the menu scene against an ads SDK and checks when the ad manager initialises it, shows the
 * banner, and asks for interstitials. Tests step the engine frame by frame, 60 to the second, and
 * judge the result by the SDK's state and by the "ad" lines in the engine's trace. Most use the
 * local test SDK, whose settings give the seconds until it is ready, the seconds an interstitial
 * lasts and the least seconds between two. The last two tests put in an SDK of their own that
 * shows an ad even when it is not ready.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/monetization_manager.h"
#include "core/game_model.h"
#include "core/game_scenes.h"
#include "menu/select_scene_design.h"
#include "tests/support/scene_harness.h"
#include "tests/support/test_engine.h"

namespace {

using kel::SceneObject;

// The real menu over blank pictures, with the local test SDK; every game scene is an
// empty stand-in to leave the menu for.
class MonetizationTest : public testing::Test {
protected:
    // GameModel is used through static calls, so what one test leaves there would still be there
    // for the next; it is reset before any engine exists.
    void SetUp() override {
        GameModel::reset();
        GameModel::setScreenMetrics(1080, 1920);
    }

    // Loads no scene, so a test can still act on the SDK or replace it before the manager appears.
    // Calling it again in one test replaces the engine, but both write to the same trace.
    kel::test::TestEngine& start(kel::LocalAdsSettings settings = {}) {
        te = std::make_unique<kel::test::TestEngine>(1080, 1920, std::string{}, settings);
        kel::Engine& e = *te->engine;
        e.registerScene(GameScenes::SELECT_SCENE, buildSelectScene);
        e.registerScene(GameScenes::PUZZLE_15_SELECT_SCENE, kel::test::emptyScene);
        e.trace().enable(trace);
        return *te;
    }
    // Runs one frame after loading, since the manager calls initialize() in its first frame and
    // not while the scene loads.
    kel::test::TestEngine& startMenu(kel::LocalAdsSettings settings = {}) {
        start(settings);
        te->engine->loadScene(GameScenes::SELECT_SCENE);
        te->frame();
        return *te;
    }

    kel::Engine& engine() { return *te->engine; }
    kel::LocalAdsSdk& ads() { return *te->ads; }

    // Looks through all live objects rather than by name, so a second manager under another name
    // would be counted too.
    std::vector<SceneObject*> managers() {
        std::vector<SceneObject*> out;
        for (SceneObject* o : engine().liveObjects())
            if (o->get<MonetizationManager>()) out.push_back(o);
        return out;
    }

    std::vector<nlohmann::json> adLines() const { return kel::test::traceEvents(trace.str(), "ad"); }
    int adLinesWhat(const std::string& what) const {
        int n = 0;
        for (const auto& j : adLines()) n += j["what"] == what ? 1 : 0;
        return n;
    }
    // Searches the raw text, so it covers everything since the trace was last emptied, not just
    // the latest tap.
    bool clicked() const { return trace.str().find("\"event\":\"click\"") != std::string::npos; }

    // The object must exist in the current scene: the result of find() is used without a check.
    void tapObject(const char* name) {
        const kel::Vec3 p = engine().find(name)->position();
        te->tapWorld({p.x, p.y});
    }
    void tapCloseControl() {
        const kel::Bounds close = kel::LocalAdsSdk::closeControl(engine().camera());
        te->tapWorld({(close.minX + close.maxX) / 2, (close.minY + close.maxY) / 2});
    }
    // The limit of 600 frames is 10 s of play, far beyond the 0.2 s its callers set, so an SDK
    // that never gets ready fails the test instead of hanging it.
    void waitUntilReady() {
        for (int i = 0; i < 600 && !ads().isInitialized(); ++i) te->frame();
        ASSERT_TRUE(ads().isInitialized());
    }

    // Declared before te so that it is destroyed after it: the engine holds this stream for its
    // trace.
    std::ostringstream trace;
    std::unique_ptr<kel::test::TestEngine> te;
};

// Loading the scene alone must not touch the SDK; the first frame does, and 200 more frames must
// not do it again.
TEST_F(MonetizationTest, InitialisesTheSdkOnceInItsFirstFrame) {
    start();
    engine().loadScene(GameScenes::SELECT_SCENE);
    EXPECT_EQ(ads().initializeCalls(), 0);
    te->frame();
    EXPECT_EQ(ads().initializeCalls(), 1);
    ASSERT_EQ(adLinesWhat("init"), 1);
    EXPECT_EQ(adLines()[0]["frame"], 1);
    te->frames(200);
    EXPECT_EQ(ads().initializeCalls(), 1);
}

// Several start-up times are tried so that the SDK gets ready at different points between two
// polls of the manager. Half a second is 30 frames.
TEST_F(MonetizationTest, ShowsTheBannerWithinHalfASecondOfTheSdkBeingReady) {
    for (float initSeconds : {1.0f, 0.3f, 0.55f, 2.0f}) {
        SCOPED_TRACE(initSeconds);
        startMenu({initSeconds, 5});
        // startMenu() has already run the first frame.
        int frame = 1;
        while (!ads().isInitialized() && frame < 600) {
            EXPECT_FALSE(ads().bannerShown());
            te->frame();
            ++frame;
        }
        ASSERT_TRUE(ads().isInitialized());
        const int readyAt = frame;
        // Waits up to 60 frames, twice what is allowed, so that a slightly late banner is reported
        // with its actual delay below.
        while (!ads().bannerShown() && frame < readyAt + 60) {
            te->frame();
            ++frame;
        }
        EXPECT_TRUE(ads().bannerShown());
        EXPECT_LE(frame - readyAt, 30);
        te->frames(120);
        EXPECT_EQ(adLinesWhat("banner"), 1) << "one banner, not one per poll";
        // The next round's engine writes to the same stream; without this its banner would be
        // counted as the second.
        trace.str("");
    }
}

// The SDK is initialised by hand before the menu exists. 20 frames are about 0.33 s, more than the
// 0.2 s it needs, so the manager meets an SDK that is ready from the start.
TEST_F(MonetizationTest, ShowsTheBannerInItsFirstFrameWhenTheSdkIsAlreadyReady) {
    start({0.2f, 5});
    ads().initialize("early", true);
    te->frames(20);
    ASSERT_TRUE(ads().isInitialized());
    engine().loadScene(GameScenes::SELECT_SCENE);
    te->frame();
    EXPECT_TRUE(ads().bannerShown());
}

// The SDK needs 1 s and only one frame has run. The refusal still leaves a trace line, with
// "shown" false, which is how it is told from a request that reached no manager.
TEST_F(MonetizationTest, ARequestBeforeTheSdkIsReadyShowsNothingAndTheGameGoesOn) {
    startMenu({1, 5});
    ASSERT_FALSE(ads().isInitialized());
    requestInterstitialAd();
    EXPECT_FALSE(ads().interstitialShown());
    const auto lines = adLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back()["what"], "interstitial");
    EXPECT_EQ(lines.back()["shown"], false);

    te->frames(3);
    EXPECT_FALSE(ads().interstitialShown()) << "a refused request is not shown later";
    tapObject("btnPuzzle15");
    EXPECT_EQ(engine().sceneName(), GameScenes::PUZZLE_15_SELECT_SCENE);
}

// The ad lasts 30 s here, so within these few frames only the close control can end it.
TEST_F(MonetizationTest, TheInterstitialTakesTheTouchesUntilItsCloseControlIsTouched) {
    startMenu({0.2f, 30});
    waitUntilReady();
    requestInterstitialAd();
    ASSERT_TRUE(ads().interstitialShown());

    tapObject("btnPuzzle15");
    te->frame();
    EXPECT_EQ(engine().sceneName(), GameScenes::SELECT_SCENE);
    EXPECT_FALSE(clicked());
    EXPECT_TRUE(ads().interstitialShown());

    // The touch that closes the ad belongs to the ad alone: no click may reach the menu under it.
    tapCloseControl();
    EXPECT_FALSE(ads().interstitialShown());
    EXPECT_EQ(adLinesWhat("interstitial-closed"), 1);
    EXPECT_FALSE(clicked());

    tapObject("btnPuzzle15");
    EXPECT_EQ(engine().sceneName(), GameScenes::PUZZLE_15_SELECT_SCENE);
}

// On a dense screen the close control's art is smaller than a fingertip; its hit area
// is grown around it to 48 dp.
TEST_F(MonetizationTest, TheCloseControlTakesTouchesAFingertipWide) {
    startMenu({0.2f, 30});
    waitUntilReady();
    kel::Camera& camera = engine().camera();
    // Follows from 48 * pixelsPerDp = 1.2 * pixelsPerUnit, so the test does not depend on the
    // screen's real density.
    camera.pixelsPerDp = camera.pixelsPerUnit() * 1.2f / 48;  // 48 dp: 1.2 world units
    const kel::Bounds art = kel::LocalAdsSdk::closeControl(camera);
    const kel::Bounds hit = kel::LocalAdsSdk::closeHitArea(camera);
    // If the art were already 1.2 wide, nothing would have to grow and the checks below would
    // prove nothing.
    ASSERT_LT(art.width(), 1.2f);
    EXPECT_NEAR(hit.width(), 1.2f, 1e-5);
    EXPECT_NEAR(hit.height(), 1.2f, 1e-5);
    const kel::Bounds screen = camera.worldBounds();
    EXPECT_TRUE(hit.minX <= art.minX && hit.maxX >= art.maxX && hit.minY <= art.minY && hit.maxY >= art.maxY);
    EXPECT_TRUE(hit.maxX <= screen.maxX + 1e-5f && hit.maxY <= screen.maxY + 1e-5f) << "on the screen";
    const float y = (art.minY + art.maxY) / 2;

    requestInterstitialAd();
    // The two taps lie 0.05 to either side of the hit area's left edge. The outer one comes first,
    // because the inner one closes the ad.
    te->tapWorld({hit.minX - 0.05f, y});
    EXPECT_TRUE(ads().interstitialShown()) << "beyond the hit area";
    te->tapWorld({hit.minX + 0.05f, y});
    EXPECT_FALSE(ads().interstitialShown()) << "beside the art, inside the hit area";
}

// The interval is set to 0 so that the second request at the end is not refused for coming too
// early.
TEST_F(MonetizationTest, TheInterstitialClosesByItself) {
    startMenu({0.2f, 2, 0});
    waitUntilReady();
    requestInterstitialAd();
    ASSERT_TRUE(ads().interstitialShown());
    // An ad of 2 s ends at about frame 120: 114 frames stop short of it, and 114 + 7 = 121 are
    // just past it.
    te->frames(114);  // 1.9 s
    EXPECT_TRUE(ads().interstitialShown());
    EXPECT_EQ(adLinesWhat("interstitial-closed"), 0);
    te->frames(7);
    EXPECT_FALSE(ads().interstitialShown());
    ASSERT_EQ(adLinesWhat("interstitial-closed"), 1);

    // The game had been running underneath and takes touches again.
    tapObject("btnPuzzle15");
    EXPECT_EQ(engine().sceneName(), GameScenes::PUZZLE_15_SELECT_SCENE);

    // Once closed, another can be shown (no interval between them here).
    requestInterstitialAd();
    EXPECT_TRUE(ads().interstitialShown());
}

// Pins the build's value and checks that settings made without an interval take it, as those of
// tests that give only two numbers do.
TEST_F(MonetizationTest, TheBuildKeepsInterstitialsTwoMinutesOfPlayApart) {
    EXPECT_EQ(kel::kAdsMinIntervalSeconds, 120) << "the build's setting";
    EXPECT_EQ(kel::LocalAdsSettings{}.minIntervalSeconds, kel::kAdsMinIntervalSeconds);
}

// The interval counts from the moment the ad was shown, not from its close. With 10 s, or 600
// frames, the request after 61 + 536 = 597 frames is refused and the one after 601 succeeds.
// Counted from the close near frame 60, the second would still be too early.
TEST_F(MonetizationTest, AfterAnInterstitialTheNextIsReadyOnlyOnceTheIntervalOfPlayHasPassed) {
    startMenu({0.2f, 1, 10});
    waitUntilReady();
    requestInterstitialAd();
    ASSERT_TRUE(ads().interstitialShown());
    te->frames(61);
    ASSERT_FALSE(ads().interstitialShown());

    // Asked at every win, refused without showing anything until 10 s after the last one.
    trace.str("");
    requestInterstitialAd();
    EXPECT_FALSE(ads().interstitialShown());
    ASSERT_EQ(adLines().size(), 1u);
    EXPECT_EQ(adLines()[0]["shown"], false);
    // Goes past the manager straight to the SDK, which must keep the interval by itself.
    ads().show();
    EXPECT_FALSE(ads().interstitialShown()) << "show() without being ready fails";

    // Time in the background does not count as play.
    engine().pause();
    // 6000 frames are 100 s, ten times the interval, so any counting while paused would make the
    // next request succeed.
    te->frames(6000);
    engine().resume();
    te->frames(600 - 61 - 3);
    requestInterstitialAd();
    EXPECT_FALSE(ads().interstitialShown()) << "just under 10 s of play";
    te->frames(4);
    requestInterstitialAd();
    EXPECT_TRUE(ads().interstitialShown());
}

// The manager outlives the menu scene, and each return to the menu builds that scene again. Still
// there must be one manager, one initialisation and one banner.
TEST_F(MonetizationTest, OneManagerForAllVisitsOfTheMenu) {
    startMenu({0.2f, 1});
    for (int visit = 0; visit < 4; ++visit) {
        engine().loadScene(GameScenes::PUZZLE_15_SELECT_SCENE);
        te->frames(3);
        ASSERT_EQ(managers().size(), 1u) << "kept while away from the menu";
        engine().loadScene(GameScenes::SELECT_SCENE);
        te->frames(3);
    }
    // With the 25 frames before, this makes 85, about 1.4 s: enough for the 0.2 s start-up and the
    // half second the banner may take.
    te->frames(60);
    const auto found = managers();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->name(), "MonetizationManager");
    EXPECT_EQ(GameModel::monetizationManager().get(), found[0]);
    EXPECT_EQ(ads().initializeCalls(), 1);
    EXPECT_EQ(adLinesWhat("banner"), 1);

    // And it still answers requests.
    ASSERT_TRUE(ads().isInitialized());
    requestInterstitialAd();
    EXPECT_TRUE(ads().interstitialShown());
}

// Requests find the manager through GameModel, so after a reset they have nobody to ask. The
// emptied trace shows that not even a refusal is written.
TEST_F(MonetizationTest, ARequestWithoutAManagerDoesNothing) {
    startMenu({0.2f, 5});
    waitUntilReady();
    GameModel::reset();
    trace.str("");
    requestInterstitialAd();
    te->frame();
    EXPECT_FALSE(ads().interstitialShown());
    EXPECT_TRUE(adLines().empty());
}

// An ads SDK that does whatever it is told, ready or not, and keeps its listeners as
// a real SDK does: it would show an ad nobody asked to be ready for, and call a
// listener that has gone.
class ObedientAds : public kel::AdsSdk {
public:
    bool ready = false;
    int shows = 0;
    // Plain pointers that own nothing: a listener must remove itself before it is destroyed, or
    // finish() would call into freed memory.
    std::vector<kel::AdsListener*> listeners;

    void addListener(kel::AdsListener& l) override { listeners.push_back(&l); }
    void removeListener(kel::AdsListener& l) override { std::erase(listeners, &l); }
    void initialize(const std::string&, bool) override {}
    // Claims to be initialised from the start, which leaves isReady() as the only thing that can
    // hold a request back.
    bool isInitialized() const override { return true; }
    bool isReady() const override { return ready; }
    void show() override {
        ++shows;
        // Goes over a copy, because a listener may remove itself during the call and so change the
        // list being walked.
        for (auto* l : std::vector(listeners)) l->onAdsStarted("video");
    }
    void setBannerPosition(kel::BannerPosition) override {}
    void showBanner(const std::string&) override {}
    // Lets the test choose when the ad ends, which may be after its listener has gone.
    void finish() {
        for (auto* l : std::vector(listeners)) l->onAdsFinished("video", kel::ShowResult::Finished);
    }
};

// The SDK is replaced before the menu loads, so the manager works with this one from its first
// frame. As its show() refuses nothing, a count of 0 proves that the manager asked isReady()
// first.
TEST_F(MonetizationTest, AnInterstitialThatIsNotReadyIsNeverShown) {
    start();
    auto sdk = std::make_shared<ObedientAds>();
    engine().setAds(sdk);
    engine().loadScene(GameScenes::SELECT_SCENE);
    te->frames(2);
    requestInterstitialAd();
    EXPECT_EQ(sdk->shows, 0) << "not ready";
    sdk->ready = true;
    requestInterstitialAd();
    EXPECT_EQ(sdk->shows, 1);
}

// The ad must begin while the manager is alive and end after it is destroyed, so the order of
// request, destroy and finish() is the point of the test.
TEST_F(MonetizationTest, AnAdThatEndsAfterTheManagerWentReachesNoManager) {
    start();
    auto sdk = std::make_shared<ObedientAds>();
    engine().setAds(sdk);
    engine().loadScene(GameScenes::SELECT_SCENE);
    te->frames(2);
    ASSERT_EQ(sdk->listeners.size(), 1u);
    sdk->ready = true;
    requestInterstitialAd();
    engine().destroy(*managers().at(0));
    te->frame();
    EXPECT_TRUE(sdk->listeners.empty()) << "the manager left the SDK when it went";
    sdk->finish();  // under AddressSanitizer, a call into the freed manager fails here
}

}  // namespace
