/*
 * Checks how AdsManager drives an ad network: start-up order, loading and retrying, showing, and
 * paying a reward for the purpose a video was shown for. Most tests share AdsFixture, where the
 * scripted network records each call the manager makes and the test raises the network's events by
 * hand. Results are read from three places: the recorded calls, the captured log and PayTargets,
 * which takes the place of the classes that rewards are paid through. A test calls started()
 * first, since the fixture's manager is null until then, and targets() when payments matter. The
 * last test runs the manager against HouseAdNetwork instead, where rewards and dismissals follow
 * from simulated time and closing the ad.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "engine/platform/HouseAdNetwork.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Button.h"
#include "game/services/AdsManager.h"
#include "game/services/RewardTargets.h"
#include "tests/support/ScriptedAds.h"
#include "tests/support/TestEngine.h"

using engine::AdErrorCode;
using engine::LogLevel;
using testing_support::ScriptedAds;
using testing_support::TestEngine;

// Reaches the formats the game never starts, and the retry counters' owner.
struct AdsManagerProbe {
    static void startRewardedInterstitial(AdsManager& m) { m.InitializeRewardedInterstitialAds(); }
    static void startMRec(AdsManager& m) { m.InitializeMRecAds(); }
    static void toggleMRec(AdsManager& m) { m.ToggleMRecVisibility(); }
};

namespace {

// Stands in for every class the reward dispatch pays through.
struct PayTargets : engine::Component {
    // Payments in the order they were made, with an argument appended to the name: AddBalls called
    // with 2 is kept as "AddBalls2".
    std::vector<std::string> calls;
    // When set, note() throws before it records, so a failed payment leaves no entry in calls.
    bool throwOnPay = false;
    void note(std::string c) {
        if (throwOnPay) throw std::runtime_error("boom");
        calls.push_back(std::move(c));
    }
    // Points every target at this one component, so a single list shows the order of calls across
    // what would otherwise be separate classes. Until it has run, a reward finds no targets from
    // this test.
    void bindAll() {
        auto& t = RewardTargets::current();
        // The returned lambda keeps only the pointer to the name. That holds after bindAll()
        // returns because the names passed are string literals.
        auto op = [](const char* name) { return [name](PayTargets& p) { p.note(name); }; };
        auto opN = [](const char* name) { return [name](PayTargets& p, int n) { p.note(name + std::to_string(n)); }; };
        t.nextGame.bind(*this, op("NextGame"));
        t.backtoGame.bind(*this, op("BacktoGame"));
        t.addCoinsFromRewardedVideo.bind(*this, opN("AddCoinsFromRewardedVideo"));
        t.rewardedTwoKeysSuccessfully.bind(*this, op("RewardedTwoKeysSuccessfully"));
        t.addBonusBalls.bind(*this, op("AddBonusBalls"));
        t.addBalls.bind(*this, opN("AddBalls"));
        t.spawnBall.bind(*this, op("SpawnBall"));
        t.updateBallCounter.bind(*this, op("UpdateBallCounter"));
        t.onGameReturned.bind(*this, op("OnGameReturned"));
        t.doubleWinCoins.bind(*this, opN("GameWin.DoubleTheCoinFromAds"));
        t.doubleWheelPrize.bind(*this, opN("SpinWheel.DoubleTheCoinFromAds"));
    }
};

const std::filesystem::path kFixtures = std::filesystem::path(LOBSHOT_SOURCE_DIR) / "tests/fixtures/services";

struct AdsFixture : ::testing::Test {
    // Declared before ads, because the scripted network is installed into this engine and members
    // are initialised in declaration order.
    TestEngine t{1, kFixtures};
    ScriptedAds& ads = ScriptedAds::install(t.engine);
    AdsManager* manager = nullptr;

    // An AdsManager whose SDK has reported itself initialised.
    AdsManager& started() {
        // The frame gives the new component its start-up before the network reports itself
        // initialised. The formats are loaded in answer to that report, so a test that skipped it
        // would see no loads.
        manager = &t.engine.createObject("Ads").addComponent<AdsManager>();
        t.frames(1);
        ads.finishInitializing();
        return *manager;
    }
    PayTargets& targets() {
        auto& p = t.engine.createObject("Targets").addComponent<PayTargets>();
        p.bindAll();
        return p;
    }
    // Shows a rewarded video for a purpose and lets it pay.
    void watch(RewardType type) {
        // Set before each showing because showing a video uses up its readiness. Without this, a
        // second watch() would be turned away as not ready and the reward would go to the earlier
        // purpose.
        ads.rewardedReady = true;
        manager->ShowRewardedAd(type);
        // Raises only the reward, without a dismissal, so no reload is triggered in between.
        ScriptedAds::reward(ads.rewardedEvents);
    }
    // Counts info lines by how they begin; warnings and errors are left out.
    int infos(const std::string& prefix) { return t.log().count(LogLevel::Info, prefix); }
};

}  // namespace

TEST_F(AdsFixture, StartsTheSdkThenTheFormatsInOrderAndShowsTheBannerOnce) {
    t.engine.createObject("Ads").addComponent<AdsManager>();
    t.frames(2);
    // Compares the whole list, so any format loaded before the network has reported would fail
    // here.
    EXPECT_EQ(ads.calls, (std::vector<std::string>{"setSdkKey()", "initializeSdk()"}));

    ads.finishInitializing();
    // Skips the two start-up calls checked above. The order of the remaining five is part of the
    // expectation.
    EXPECT_EQ(ads.callsSince(2), (std::vector<std::string>{"loadInterstitial()", "loadRewardedAd()", "createBanner()",
                                                           "setBannerBackgroundColor()", "showBanner()"}));
    // This line goes with showing the banner: the calls above contain showBanner() and no hide.
    EXPECT_EQ(infos("Hide Banner"), 1);

    // A repeated initialised event must not subscribe (and so pay) twice.
    ads.finishInitializing();
    // Leaves time for a delayed second load or banner to turn up before the counts are taken.
    t.seconds(5);
    EXPECT_EQ(ads.count("showBanner"), 1);
    EXPECT_EQ(ads.count("loadRewardedAd"), 1);
    EXPECT_EQ(ads.count("createMRec") + ads.count("loadRewardedInterstitialAd"), 0);
}

TEST_F(AdsFixture, LoadFailuresBackOffUpToSixtyFourSecondsAndASuccessStartsOver) {
    started();
    constexpr float dt = 0.25f;
    // Raises one load failure and steps the engine until the next load call appears, returning the
    // simulated seconds that took. The 200 second limit ends the loop when no retry comes, and
    // lies well above the longest expected delay of 64.
    auto retryDelay = [&] {
        const int before = ads.count("loadRewardedAd");
        ScriptedAds::fail(ads.rewardedEvents.loadFailed, AdErrorCode::NoFill);
        float waited = 0;
        while (ads.count("loadRewardedAd") == before && waited < 200) t.frames(1, dt), waited += dt;
        return waited;
    };
    // The delay doubles with each failure in a row and stops at 64: the sixth failure gives 64,
    // and the seventh gives 64 again instead of 128. Waiting is measured in whole frames, so the
    // result may be off by one frame, 0.25 seconds.
    for (float expected : {2.f, 4.f, 8.f, 16.f, 32.f, 64.f, 64.f}) EXPECT_NEAR(retryDelay(), expected, dt);
    // The counter goes on past the cap: seven failures give 7, although the delay stopped growing
    // at the sixth.
    EXPECT_EQ(manager->rewardedRetryAttempt, 7);
    // Two lines, from the sixth and the seventh failure.
    EXPECT_EQ(infos("Load failed: NoFill\nRetrying in 64s..."), 2);
    EXPECT_EQ(infos("Rewarded ad failed to load with error code: NoFill"), 7);

    // A successful load clears the counter, so the next failure waits 2 seconds again and not 64.
    ScriptedAds::raise(ads.rewardedEvents.loaded);
    EXPECT_EQ(manager->rewardedRetryAttempt, 0);
    EXPECT_NEAR(retryDelay(), 2.f, dt);
    // One line from the very first failure and one from the first failure after the success.
    EXPECT_EQ(infos("Load failed: NoFill\nRetrying in 2s..."), 2);
}

TEST_F(AdsFixture, EachFormatCountsItsOwnFailures) {
    started();
    for (int i = 0; i < 3; ++i) {
        ScriptedAds::fail(ads.interstitialEvents.loadFailed, AdErrorCode::NetworkError);
        // Longer than the 64 second cap, so the pending retry has run before the next failure is
        // raised.
        t.seconds(70);
    }
    const int rewardedLoads = ads.count("loadRewardedAd");
    ScriptedAds::fail(ads.rewardedEvents.loadFailed, AdErrorCode::NoFill);
    // Just past the first delay of 2 seconds. If the formats shared a counter, this would be the
    // fourth failure, its delay would be 16 seconds and the load would still be missing.
    t.seconds(2.1f);
    EXPECT_EQ(ads.count("loadRewardedAd"), rewardedLoads + 1);
    EXPECT_EQ(manager->interstitialRetryAttempt, 3);
    EXPECT_EQ(manager->rewardedRetryAttempt, 1);
    EXPECT_EQ(infos("Interstitial failed to load with error code: NetworkError"), 3);
}

TEST_F(AdsFixture, DismissalAndDisplayFailureReloadAtOnce) {
    started();
    struct Case {
        // Name of the network call the event must lead to, used both to count and to label a
        // failure.
        const char* load;
        std::function<void()> raise;
    };
    const std::vector<Case> cases{
        {"loadInterstitial", [&] { ScriptedAds::raise(ads.interstitialEvents.hidden); }},
        {"loadInterstitial", [&] { ScriptedAds::failDisplay(ads.interstitialEvents, AdErrorCode::AdDisplayFailed); }},
        {"loadRewardedAd", [&] { ScriptedAds::raise(ads.rewardedEvents.hidden); }},
        {"loadRewardedAd", [&] { ScriptedAds::failDisplay(ads.rewardedEvents, AdErrorCode::FullscreenAdNotReady); }},
    };
    for (const auto& c : cases) {
        // No frame is run between the event and the count, so the reload has to happen inside the
        // handler. A reload put through the retry delay would fail here.
        const int before = ads.count(c.load);
        c.raise();
        EXPECT_EQ(ads.count(c.load), before + 1) << c.load;
    }
    EXPECT_EQ(infos("Rewarded ad failed to display with error code: FullscreenAdNotReady"), 1);
}

TEST_F(AdsFixture, ShowsOnlyWhatIsReady) {
    started();
    // Nothing has been marked ready, so each of the three calls must log its own line and leave
    // the network alone.
    manager->ShowInterstitial();
    manager->ShowRewardedAd(RewardType::AddKeys);
    manager->ShowRewardedInterstitialAd();
    EXPECT_EQ(ads.count("show"), 1);  // the banner
    for (const char* line : {"Inter.not ready...", "rewarded Ad not ready...", "rewardedInter Ad not ready..."})
        EXPECT_EQ(infos(line), 1) << line;

    ads.interstitialReady = true;
    manager->ShowInterstitial();
    EXPECT_EQ(ads.count("showInterstitial"), 1);
    EXPECT_EQ(infos("Inter.Showing..."), 1);
}

TEST_F(AdsFixture, ANotReadyVideoKeepsThePreviousPurpose) {
    started();
    auto& paid = targets();
    ads.rewardedReady = true;
    // Uses up the readiness set above, which makes the next call a refused one.
    manager->ShowRewardedAd(RewardType::DoubleTheRewardedCoins);
    manager->ShowRewardedAd(RewardType::AddKeys);  // the video is on screen: nothing ready
    // The purpose changes only when a video is really shown. If the refused call stored its own,
    // the video already on screen would pay keys instead of doubling the coins.
    EXPECT_EQ(manager->rewardType, RewardType::DoubleTheRewardedCoins);
    ScriptedAds::reward(ads.rewardedEvents);
    EXPECT_EQ(paid.calls, (std::vector<std::string>{"GameWin.DoubleTheCoinFromAds2"}));
}

TEST_F(AdsFixture, RewardDispatchCallsThePurposesTargetsInOrder) {
    started();
    auto& paid = targets();
    using V = std::vector<std::string>;
    // Each row gives a purpose and the exact calls it must make, in order. The first two purposes
    // pay nothing, while the game-over bonus makes five calls, starting with AddBalls(2) and
    // ending with the ball counter's update.
    const std::vector<std::pair<RewardType, V>> table{
        {RewardType::addCoins, {}},
        {RewardType::doubleCoins, {}},
        {RewardType::Skiplevel, {"NextGame"}},
        {RewardType::GetCoins, {"AddCoinsFromRewardedVideo50"}},
        {RewardType::AddKeys, {"RewardedTwoKeysSuccessfully"}},
        {RewardType::AddBallsBonus_WingedBall, {"AddBonusBalls"}},
        {RewardType::AddBallsBonus_GameOver, {"AddBalls2", "SpawnBall", "OnGameReturned", "BacktoGame", "UpdateBallCounter"}},
        {RewardType::DoubleTheRewardedCoins, {"GameWin.DoubleTheCoinFromAds2"}},
        {RewardType::DoubleTheRewardedCoins_SpinWheel, {"SpinWheel.DoubleTheCoinFromAds2"}},
    };
    for (const auto& [type, expected] : table) {
        // Payments pile up in one list across rows, so it is emptied before each one.
        paid.calls.clear();
        watch(type);
        EXPECT_EQ(paid.calls, expected) << rewardTypeName(type);
    }
    // One line per row of the table, including the two purposes that pay nothing.
    EXPECT_EQ(infos("Rewarded ad received reward"), 9);
    EXPECT_EQ(t.errors(), 0);
}

TEST_F(AdsFixture, RowsWithoutTheirTargetsPayNothingAndWarnUnlessTheyCheckFirst) {
    started();
    // No targets are bound in this test. GetCoins and DoubleTheRewardedCoins expect 0 because they
    // skip a missing target silently; the game-over bonus warns once for the whole row, although
    // it makes five calls when its targets exist.
    const std::vector<std::pair<RewardType, int>> warnings{
        {RewardType::addCoins, 0},
        {RewardType::doubleCoins, 0},
        {RewardType::Skiplevel, 1},
        {RewardType::GetCoins, 0},
        {RewardType::AddKeys, 1},
        {RewardType::AddBallsBonus_WingedBall, 1},
        {RewardType::AddBallsBonus_GameOver, 1},
        {RewardType::DoubleTheRewardedCoins, 0},
        {RewardType::DoubleTheRewardedCoins_SpinWheel, 1},
    };
    for (const auto& [type, expected] : warnings) {
        // Drops the lines of earlier rows, so the counts below belong to this purpose alone.
        t.log().clearCaptured();
        watch(type);
        EXPECT_EQ(t.log().count(LogLevel::Warning, "Reward "), expected) << rewardTypeName(type);
        EXPECT_EQ(t.errors(), 0) << rewardTypeName(type);
    }
}

TEST_F(AdsFixture, GetCoinsWithTheLoseScreenGonePaysAndLogsNothing) {
    started();
    auto& paid = targets();
    // The bindings made by targets() outlive the object they point at, which is the case under
    // test. The reference paid is not used after this, since its component goes with the object.
    t.engine.destroy(paid.gameObject());
    t.frames(1);
    watch(RewardType::addCoins);  // earlier purposes set nothing either
    t.log().clearCaptured();
    watch(RewardType::GetCoins);
    // Counts lines of every level, so an added warning or any other message would fail as well.
    EXPECT_EQ(t.log().captured().size(), 2u);  // "rewarded Showing..." and "Rewarded ad received reward"
    EXPECT_EQ(t.errors(), 0);
}

TEST_F(AdsFixture, GuardedRowsLogTheirStepAndSwallowTheException) {
    started();
    auto& paid = targets();
    // Every payment now throws. The test can only reach its checks if the exception is caught
    // before watch() returns.
    paid.throwOnPay = true;
    watch(RewardType::GetCoins);
    watch(RewardType::DoubleTheRewardedCoins);
    // The logged text spells out the failed call with its argument, and the trailing space and
    // newline belong to it.
    EXPECT_EQ(t.log().count(LogLevel::Error, "GameOverManager.inst.AddCoinsFromRewardedVideo(50); \n"), 1);
    EXPECT_EQ(t.log().count(LogLevel::Error, "GameWinManager.inst.DoubleTheCoinFromAds(2); \n"), 1);
}

TEST_F(AdsFixture, TheRewardedInterstitialRewardOnlyLogs) {
    AdsManagerProbe::startRewardedInterstitial(started());
    auto& paid = targets();
    // Leaves a paying purpose set in the manager. If the rewarded interstitial's reward were
    // dispatched too, "NextGame" would appear in the list that is cleared next.
    watch(RewardType::Skiplevel);
    paid.calls.clear();
    ScriptedAds::reward(ads.rewardedInterstitialEvents);
    EXPECT_TRUE(paid.calls.empty());
    EXPECT_EQ(infos("Rewarded interstitial ad received reward"), 1);
}

TEST_F(AdsFixture, EveryHandlerWritesItsLine) {
    AdsManager& m = started();
    // The game starts neither of these two formats, so they are started here to have their
    // handlers subscribed before events are raised.
    AdsManagerProbe::startRewardedInterstitial(m);
    AdsManagerProbe::startMRec(m);
    using A = ScriptedAds;
    const auto code = AdErrorCode::NoFill;
    auto& in = ads.interstitialEvents;
    auto& rw = ads.rewardedEvents;
    auto& ri = ads.rewardedInterstitialEvents;
    auto& bn = ads.bannerEvents;
    auto& mr = ads.mrecEvents;
    // Pairs each event with the line its handler must log. The lambdas hold references to the
    // locals above and must run within this test.
    const std::vector<std::pair<std::function<void()>, std::string>> table{
        {[&] { A::raise(in.loaded); }, "Interstitial loaded"},
        {[&] { A::fail(in.loadFailed, code); }, "Interstitial failed to load with error code: NoFill"},
        {[&] { A::failDisplay(in, code); }, "Interstitial failed to display with error code: NoFill"},
        {[&] { A::raise(in.hidden); }, "Interstitial dismissed"},
        {[&] { A::raise(in.revenuePaid); }, "Interstitial revenue paid"},
        {[&] { A::raise(rw.loaded); }, "Rewarded ad loaded"},
        {[&] { A::fail(rw.loadFailed, code); }, "Rewarded ad failed to load with error code: NoFill"},
        {[&] { A::failDisplay(rw, code); }, "Rewarded ad failed to display with error code: NoFill"},
        {[&] { A::raise(rw.displayed); }, "Rewarded ad displayed"},
        {[&] { A::raise(rw.clicked); }, "Rewarded ad clicked"},
        {[&] { A::raise(rw.hidden); }, "Rewarded ad dismissed"},
        {[&] { A::reward(rw); }, "Rewarded ad received reward"},
        {[&] { A::raise(rw.revenuePaid); }, "Rewarded ad revenue paid"},
        {[&] { A::raise(ri.loaded); }, "Rewarded interstitial ad loaded"},
        {[&] { A::fail(ri.loadFailed, code); }, "Rewarded interstitial ad failed to load with error code: NoFill"},
        {[&] { A::failDisplay(ri, code); }, "Rewarded interstitial ad failed to display with error code: NoFill"},
        {[&] { A::raise(ri.displayed); }, "Rewarded interstitial ad displayed"},
        {[&] { A::raise(ri.clicked); }, "Rewarded interstitial ad clicked"},
        {[&] { A::raise(ri.hidden); }, "Rewarded interstitial ad dismissed"},
        {[&] { A::reward(ri); }, "Rewarded interstitial ad received reward"},
        {[&] { A::raise(ri.revenuePaid); }, "Rewarded interstitial ad revenue paid"},
        {[&] { A::raise(bn.loaded); }, "Banner ad loaded"},
        {[&] { A::fail(bn.loadFailed, code); }, "Banner ad failed to load with error code: NoFill"},
        {[&] { A::raise(bn.clicked); }, "Banner ad clicked"},
        {[&] { A::raise(bn.revenuePaid); }, "Banner ad revenue paid"},
        {[&] { A::raise(mr.loaded); }, "MRec ad loaded"},
        {[&] { A::fail(mr.loadFailed, code); }, "MRec ad failed to load with error code: NoFill"},
        {[&] { A::raise(mr.clicked); }, "MRec ad clicked"},
        {[&] { A::raise(mr.revenuePaid); }, "MRec ad revenue paid"},
    };
    for (const auto& [raise, line] : table) {
        t.log().clearCaptured();
        raise();
        // Exactly one line is expected, so a handler subscribed twice fails just as a missing one
        // does.
        EXPECT_EQ(infos(line), 1) << line;
    }
    // Banner failures are only logged, never retried.
    const int bannerCreates = ads.count("createBanner");
    A::fail(bn.loadFailed, code);
    // Longer than the 64 second cap of the other formats, so a retry on the same schedule would
    // have shown by now.
    t.seconds(70);
    EXPECT_EQ(ads.count("createBanner"), bannerCreates);
}

TEST_F(AdsFixture, TheMRecToggleFlipsBetweenShowAndHide) {
    AdsManager& m = started();
    AdsManagerProbe::startMRec(m);
    AdsManagerProbe::toggleMRec(m);
    AdsManagerProbe::toggleMRec(m);
    // Looks at the last two calls only, leaving out those made at start-up and when the MRec was
    // created.
    EXPECT_EQ(ads.callsSince(ads.calls.size() - 2), (std::vector<std::string>{"showMRec()", "hideMRec()"}));
    EXPECT_EQ(infos("Hide MREC"), 1);
    EXPECT_EQ(infos("Show MREC"), 1);
    // Two toggles bring the flag back to where it began: the first one showed the ad, so it
    // started out false.
    EXPECT_FALSE(m.isMRecShowing);
}

TEST_F(AdsFixture, OnePerRunFromTheStartSceneSurvivingLoadsWithTheSettingsKey) {
    // The settings are filled in before the scene is loaded, because the manager in that scene
    // takes its key and unit ids from them as it starts.
    engine::Settings::current().adsSdkKey = "sk-live-7f3c";
    engine::Settings::current().androidUnits.rewarded = "unit-rw";
    t.engine.scenes().loadScene("Start");
    t.frames(2);
    auto* first = AdsManager::ins().get();
    ASSERT_NE(first, nullptr);
    ads.finishInitializing();
    EXPECT_EQ(ads.sdkKey, "sk-live-7f3c");
    EXPECT_EQ(ads.count("loadRewardedAd(unit-rw)"), 1);
    // The button in the fixture scene is wired to the manager, and a click must reach the
    // network's debugger.
    t.engine.find("DebugButton")->getComponent<engine::Button>()->click();
    EXPECT_EQ(ads.count("showMediationDebugger"), 1);

    t.engine.createObject("Ads again").addComponent<AdsManager>();
    t.frames(1);
    // A second manager removes its whole game object, not only the component, and is gone after
    // one frame.
    EXPECT_EQ(t.engine.find("Ads again"), nullptr);
    for (int i = 0; i < 2; ++i) {
        // Goes to Level and back to Start. The first step shows that the manager survives a load;
        // the second brings in the scene's own manager again, which must give way to the surviving
        // one.
        t.engine.scenes().loadScene(i == 0 ? "Level" : "Start");
        t.frames(2);
    }
    EXPECT_EQ(t.engine.findObjectsOfType<AdsManager>().size(), 1u);
    EXPECT_EQ(AdsManager::ins().get(), first);
    // None of the later managers got as far as initialising the network again.
    EXPECT_EQ(ads.count("initializeSdk"), 1);
    // The key reaches the network but must stay out of the log.
    EXPECT_FALSE(t.log().contains("sk-live-7f3c"));
}

TEST(AdsManagerOnHouseAds, AVideoClosedEarlyPaysNothingAndOneWatchedToTheEndPaysOnce) {
    TestEngine t{1, kFixtures};
    auto& settings = engine::Settings::current();
    settings.houseAds = {1.0f, 1.0f, {}, {}, 5.0f, 3.0f};
    settings.adsSdkKey = "sk-house-91ab";
    auto net = engine::HouseAdNetwork::install(t.engine);
    auto& manager = t.engine.createObject("Ads").addComponent<AdsManager>();
    auto& paid = t.engine.createObject("Targets").addComponent<PayTargets>();
    paid.bindAll();
    // Time for the network to initialise and load its first video and banner.
    t.seconds(2);
    ASSERT_TRUE(net->isRewardedAdReady(""));
    EXPECT_TRUE(net->banner().visible && net->banner().loaded);

    manager.ShowRewardedAd(RewardType::Skiplevel);
    t.seconds(2);
    net->close();
    // Gives the next video time to load, and would also let a late payment for the closed one show
    // up.
    t.seconds(10);
    EXPECT_TRUE(paid.calls.empty());
    EXPECT_TRUE(net->isRewardedAdReady("")) << "the dismissal loaded the next video";

    manager.ShowRewardedAd(RewardType::Skiplevel);
    // Six seconds are enough to earn the reward here, while the two seconds above were not.
    t.seconds(6);
    net->close();
    t.seconds(1);
    EXPECT_EQ(paid.calls, std::vector<std::string>{"NextGame"});
    // Both closings count as dismissals, whether or not the video had paid.
    EXPECT_EQ(t.log().count(LogLevel::Info, "Rewarded ad dismissed"), 2);
    EXPECT_FALSE(t.log().contains("sk-house-91ab"));
}
