/*
 * Drives HouseAdNetwork through the life of an ad: load, show, click, close and reward, for
 * interstitials, rewarded videos and banners. The HouseAds fixture turns the network's callbacks
 * into short strings in `events`, and the tests compare that list with the order they expect.
 * Events arrive from the frame loop, not from inside the call that caused them, so a test has to
 * run at least a frame before it looks. The last two tests go through the UI instead, checking
 * what the ad layer draws and which presses it takes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/platform/HouseAdFrames.h"
#include "engine/platform/HouseAdLayer.h"
#include "engine/platform/HouseAdNetwork.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/TestEngine.h"

using engine::AdErrorCode;
using engine::AdsSdk;
using engine::HouseAdNetwork;
using testing_support::TestEngine;

namespace {

struct Opened : engine::UrlOpener {
    // Points at the fixture's list, because the platform owns the opener and the test needs the
    // addresses after it has been handed over.
    std::vector<std::string>& urls;
    explicit Opened(std::vector<std::string>& u) : urls(u) {}
    bool open(const std::string& url) override {
        urls.push_back(url);
        return true;
    }
};

// A network on a test engine, initialised, with every full-screen event of the rewarded and
// interstitial formats written down as "event code".
struct HouseAds : ::testing::Test {
    TestEngine t{1, std::filesystem::path(LOBSHOT_SOURCE_DIR) / "tests/fixtures/services"};
    // With these values a load is filled after one second, a video pays after five and an
    // interstitial can be closed after three. The tests wait just under or just over those times,
    // so changing a number here means changing their waits.
    engine::Settings::HouseAds behaviour{1.0f, 1.0f, {}, {}, 5.0f, 3.0f};
    std::shared_ptr<HouseAdNetwork> net;
    std::vector<std::string> events;
    std::vector<std::string> opened;
    // Declared last and so destroyed first, while the network and the lists the handlers write to
    // still exist.
    std::vector<engine::Subscription> subs;

    void make(std::string storeLink = "") {
        // The network gets `behaviour` here, so a test that wants other settings changes them
        // before calling make().
        net = std::make_shared<HouseAdNetwork>(t.engine, behaviour, std::move(storeLink));
        t.engine.system<engine::HouseAdFrames>().drive(net);
        t.engine.platform().opener = std::make_unique<Opened>(opened);
        // Subscribed before initialisation and before any load, so that no event goes unrecorded.
        watch(net->interstitialEvents, "inter.");
        watch(net->rewardedEvents, "rewarded.");
        watch(net->bannerEvents, "banner.");
        net->initializeSdk();
        t.frames(1);
    }
    void watch(AdsSdk::FullscreenEvents& e, const std::string& p) {
        auto unit = [this, p](const char* n) {
            // The name is built into a string held by the handler, as `p` and `n` are gone by the
            // time an event fires.
            return [this, name = p + n](const std::string&, const AdsSdk::AdInfo&) { events.push_back(name); };
        };
        auto fail = [this, p](const char* n) {
            // The trailing pack takes whatever follows the error, so the same handler fits both
            // loadFailed and displayFailed.
            return [this, name = p + n](const std::string&, const AdsSdk::ErrorInfo& er, auto&&...) {
                events.push_back(name + " " + engine::adErrorCodeName(er.code));
            };
        };
        subs.push_back(e.loaded.subscribe(unit("loaded")));
        subs.push_back(e.loadFailed.subscribe(fail("loadFailed")));
        subs.push_back(e.displayFailed.subscribe(fail("displayFailed")));
        subs.push_back(e.displayed.subscribe(unit("displayed")));
        subs.push_back(e.clicked.subscribe(unit("clicked")));
        subs.push_back(e.hidden.subscribe(unit("hidden")));
        subs.push_back(e.revenuePaid.subscribe(unit("revenue")));
        subs.push_back(e.rewardReceived.subscribe(
            [this, p](const std::string&, const AdsSdk::Reward&, const AdsSdk::AdInfo&) { events.push_back(p + "reward"); }));
    }
    void watch(AdsSdk::ViewEvents& e, const std::string& p) {
        subs.push_back(e.loaded.subscribe([this, p](auto&, auto&) { events.push_back(p + "loaded"); }));
        subs.push_back(e.loadFailed.subscribe([this, p](auto&, auto&) { events.push_back(p + "loadFailed"); }));
        subs.push_back(e.revenuePaid.subscribe([this, p](auto&, auto&) { events.push_back(p + "revenue"); }));
    }
    // A loaded rewarded video on screen.
    void showRewarded() {
        net->loadRewardedAd("rw");
        // Just past the one-second load delay; showing any sooner would fail for want of an ad.
        t.seconds(1.1f);
        net->showRewardedAd("rw");
        t.frames(1);
        // The frame above has delivered the loaded, displayed and revenue events. They are dropped
        // so a test lists only what happens from here on.
        events.clear();
    }
    using Events = std::vector<std::string>;
};

}  // namespace

TEST_F(HouseAds, FillsAfterTheDelayAndDeliversOnlyFromTheFrameLoop) {
    make();
    net->loadRewardedAd("rw");
    // 0.9 and then 0.2 seconds bracket the one-second delay: nothing yet at 0.9, filled by 1.1.
    t.seconds(0.9f);
    EXPECT_FALSE(net->isRewardedAdReady("rw"));
    EXPECT_TRUE(events.empty());
    t.seconds(0.2f);
    EXPECT_TRUE(net->isRewardedAdReady("rw"));
    EXPECT_FALSE(net->isInterstitialReady("rw"));  // formats keep their own ads
    EXPECT_EQ(events, Events{"rewarded.loaded"});

    net->showRewardedAd("rw");
    // Still only the load event; displayed and revenue come with the next frame.
    EXPECT_EQ(events.size(), 1u) << "no event from inside the call";
    t.frames(1);
    EXPECT_EQ(events, (Events{"rewarded.loaded", "rewarded.displayed", "rewarded.revenue"}));
}

// Forced codes are used up one per load, in order, and only then does the fill rate decide. With
// two codes and a rate of 1 the third load succeeds; with none and a rate of 0 all three end in
// NoFill.
TEST_F(HouseAds, LoadFailuresFollowTheForcedCodesThenTheFillRate) {
    struct Case {
        float fillRate;
        std::vector<AdErrorCode> forced;
        Events expected;
    };
    const std::vector<Case> cases{
        {1.0f,
         {AdErrorCode::NetworkError, AdErrorCode::NoNetwork},
         {"inter.loadFailed NetworkError", "inter.loadFailed NoNetwork", "inter.loaded"}},
        {0.0f, {}, {"inter.loadFailed NoFill", "inter.loadFailed NoFill", "inter.loadFailed NoFill"}},
    };
    for (const auto& c : cases) {
        behaviour.fillRate = c.fillRate;
        behaviour.loadErrors = c.forced;
        events.clear();
        // A new network for each case, so that the changed behaviour applies.
        make();
        for (int i = 0; i < 3; ++i) {
            net->loadInterstitial("in");
            t.seconds(1.1f);
        }
        EXPECT_EQ(events, c.expected);
    }
}

TEST_F(HouseAds, ShowFailuresNameTheirReason) {
    behaviour.displayErrors = {AdErrorCode::AdDisplayFailed};
    make();
    // This failure does not use up the forced code: the list below shows it going to the next
    // show, the one that had an ad.
    net->showInterstitial("in");  // nothing loaded
    net->loadInterstitial("in");
    t.seconds(1.1f);
    net->showInterstitial("in");  // forced
    t.frames(1);
    EXPECT_FALSE(net->panel().shown);
    // A failed show spends the ad, so it has to be loaded again before another try.
    EXPECT_FALSE(net->isInterstitialReady("in"));
    EXPECT_EQ(events, (Events{"inter.displayFailed FullscreenAdNotReady", "inter.loaded", "inter.displayFailed AdDisplayFailed"}));

    net->loadInterstitial("in");
    net->loadRewardedAd("rw");
    t.seconds(1.1f);
    net->showInterstitial("in");
    // The rewarded ad is loaded and ready; it is refused only because the interstitial, with no
    // forced codes left, already has the screen.
    net->showRewardedAd("rw");
    t.frames(1);
    EXPECT_EQ(events.back(), "rewarded.displayFailed FullscreenAdAlreadyShowing");
}

TEST_F(HouseAds, AnInterstitialClosesOnlyAfterItsDelay) {
    make();
    net->loadInterstitial("in");
    t.seconds(1.1f);
    net->showInterstitial("in");
    t.seconds(2.9f);
    // Too early, at 2.9 of 3 seconds, so the call has no effect and the panel stays.
    net->close();
    t.frames(1);
    EXPECT_TRUE(net->panel().shown);
    t.seconds(0.2f);
    EXPECT_TRUE(net->panel().closable);
    net->close();
    t.frames(1);
    EXPECT_FALSE(net->panel().shown);
    EXPECT_EQ(events.back(), "inter.hidden");
}

TEST_F(HouseAds, AVideoPaysOnceWhenWatchedToTheEndAndNothingWhenClosedEarly) {
    make();
    showRewarded();
    t.seconds(4.5f);
    net->close();
    // Runs well past the five-second mark to show that a video closed at 4.5 does not pay later
    // on.
    t.seconds(10);
    EXPECT_EQ(events, Events{"rewarded.hidden"});

    showRewarded();
    engine::Time::setTimeScale(0);  // paused gameplay does not stop the video
    t.seconds(5.1f);
    // Three more seconds with the finished video still open, which must not pay a second time.
    t.seconds(3);
    net->close();
    t.frames(1);
    EXPECT_EQ(events, (Events{"rewarded.reward", "rewarded.hidden"}));
}

TEST_F(HouseAds, APressOnTheAdOpensTheStoreLink) {
    make("https://games.example/more");
    showRewarded();
    net->click();
    t.frames(1);
    EXPECT_EQ(opened, Events{"https://games.example/more"});
    // Just the click: opening the link neither closes the ad nor pays the reward.
    EXPECT_EQ(events, Events{"rewarded.clicked"});
}

TEST_F(HouseAds, TheBannerLoadsThenCountsOneImpressionWhenShown) {
    make();
    net->createBanner("bn", engine::AdViewPosition::BottomCenter);
    net->setBannerBackgroundColor("bn", engine::Color(1, 1, 1, 1));
    // Asked for before the banner has loaded. The request is remembered, and the impression counts
    // once the banner is both loaded and visible.
    net->showBanner("bn");
    t.seconds(1.1f);
    // Hiding and showing the same loaded banner again must not add a second revenue event.
    net->hideBanner("bn");
    net->showBanner("bn");
    t.frames(1);
    EXPECT_TRUE(net->banner().loaded && net->banner().visible);
    EXPECT_EQ(net->banner().background, engine::Color(1, 1, 1, 1));
    EXPECT_EQ(events, (Events{"banner.loaded", "banner.revenue"}));
}

TEST_F(HouseAds, AFailingHandlerIsLoggedAndTheFrameGoesOn) {
    make();
    // Subscribed after the recording handlers from make(). The result is kept in `sub` to hold the
    // subscription through the load.
    auto sub = net->rewardedEvents.loaded.subscribe([](auto&, auto&) { throw std::runtime_error("handler broke"); });
    net->loadRewardedAd("rw");
    t.seconds(1.1f);
    EXPECT_EQ(t.log().count(engine::LogLevel::Error, "Ad event handler failed: handler broke"), 1);
    EXPECT_EQ(events, Events{"rewarded.loaded"});
}

TEST_F(HouseAds, LoadsBeforeInitialisationFail) {
    // Set up by hand, because make() would initialise the network. The fill rate is 1, so
    // NotInitialized can only come from the skipped step.
    net = std::make_shared<HouseAdNetwork>(t.engine, behaviour, "");
    t.engine.system<engine::HouseAdFrames>().drive(net);
    watch(net->interstitialEvents, "inter.");
    net->loadInterstitial("in");
    t.seconds(2);
    EXPECT_EQ(events, Events{"inter.loadFailed NotInitialized"});
}

TEST_F(HouseAds, ThePanelStaysOnScreenAcrossSceneLoadsAndClosesFromItsButton) {
    make();
    EXPECT_EQ(net->layer()->root(), nullptr) << "nothing on screen before the first ad";
    showRewarded();
    t.engine.scenes().loadScene("Level");
    t.frames(2);
    const auto* layer = net->layer();
    ASSERT_NE(layer->root(), nullptr);
    EXPECT_TRUE(layer->panel()->activeInHierarchy());
    EXPECT_FALSE(layer->banner()->activeSelf());

    auto& ui = t.engine.system<engine::UiSystem>();
    auto centre = [](engine::Component& c) { return c.gameObject().getComponent<engine::RectTransform>()->screenRect().center(); };
    // A point at the left edge, halfway up the 1080 x 1920 screen, away from the ad's button.
    auto* hit = ui.pick({20, 960});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(&hit->gameObject(), layer->panel()) << "the panel takes presses meant for the game";
    // Only a few frames into the video. The button works at once, and closing this early gives
    // hidden without a reward.
    EXPECT_EQ(ui.press(centre(*layer->closeButton())), layer->closeButton());
    t.frames(1);
    EXPECT_FALSE(layer->panel()->activeSelf());
    EXPECT_EQ(events, Events{"rewarded.hidden"});
}

TEST_F(HouseAds, AFullScreenAdCoversTheBanner) {
    make();
    net->createBanner("bn", engine::AdViewPosition::BottomCenter);
    net->showBanner("bn");
    t.seconds(1.1f);
    showRewarded();
    const auto* layer = net->layer();
    ASSERT_TRUE(layer->banner()->activeInHierarchy() && layer->panel()->activeInHierarchy());
    auto& ui = t.engine.system<engine::UiSystem>();
    // The middle of the banner strip along the bottom edge, where banner and panel overlap; the
    // press has to go to the panel.
    auto* hit = ui.pick({540, engine::HouseAdLayer::kBannerHeight / 2});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(&hit->gameObject(), layer->panel());
    // Kept in a variable because the two iterators compared below must point into the same list.
    const auto drawn = ui.drawList();
    auto at = [&](const engine::GameObject* g) {
        return std::find_if(drawn.begin(), drawn.end(), [g](const engine::Graphic* d) { return &d->gameObject() == g; });
    };
    EXPECT_LT(at(layer->banner()), at(layer->panel())) << "the banner is drawn before, under, the panel";
}
