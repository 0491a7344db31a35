/*
 * Loads and shows ads through the engine's ads SDK and pays out what a rewarded video earned.
 * awake picks up the key and unit ids, start initialises the SDK, and its initialized event sets
 * up the interstitial, rewarded and banner units. The full-screen formats share one set of
 * functions driven by FullscreenFormat rows, and the banner and medium rectangle share
 * initializeView with ViewFormat rows. ShowRewardedAd stores a reward type, which the later reward
 * event turns into calls on RewardTargets.
 */
#include "game/services/AdsManager.h"

#include <algorithm>
#include <cmath>

#include "engine/content/ComponentRegistry.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Button.h"
#include "game/services/RewardTargets.h"

using engine::AdsSdk;
using engine::Debug;

// One row per full-screen format: pointers to the SDK's members, to this class's unit ids and
// retry counter, and the log lines. The rows are filled by position, so a new field needs a value
// at the same place in all three; two neighbouring text fields swapped would still compile.
// Handlers keep references to the rows, which works because the rows are static.
struct AdsManager::FullscreenFormat {
    AdsSdk::FullscreenEvents AdsSdk::*events;
    bool (AdsSdk::*isReady)(const std::string&) const;
    void (AdsSdk::*showUnit)(const std::string&);
    void (AdsSdk::*loadUnit)(const std::string&);
    std::string AdsManager::*android;
    std::string AdsManager::*ios;
    int AdsManager::*retry;
    void (AdsManager::*reload)();
    const char* reloadName;
    bool videoEvents;  // displayed, clicked and reward received are subscribed
    const char *showing, *notReady, *loading;
    const char *loaded, *loadFailed, *displayFailed, *displayed, *clicked, *dismissed, *rewardReceived, *revenuePaid;

    static const FullscreenFormat interstitial, rewarded, rewardedInterstitial;
};

// videoEvents is false in this row, so initializeFullscreen leaves out the displayed, clicked and
// reward handlers and their three lines are not logged.
const AdsManager::FullscreenFormat AdsManager::FullscreenFormat::interstitial{&AdsSdk::interstitialEvents,
                                                                              &AdsSdk::isInterstitialReady,
                                                                              &AdsSdk::showInterstitial,
                                                                              &AdsSdk::loadInterstitial,
                                                                              &AdsManager::Android_Inter,
                                                                              &AdsManager::IOS_Inter,
                                                                              &AdsManager::interstitialRetryAttempt,
                                                                              &AdsManager::LoadInterstitial,
                                                                              "LoadInterstitial",
                                                                              false,
                                                                              "Inter.Showing...",
                                                                              "Inter.not ready...",
                                                                              "Inter.Loading...",
                                                                              "Interstitial loaded",
                                                                              "Interstitial failed to load with error code: ",
                                                                              "Interstitial failed to display with error code: ",
                                                                              "",
                                                                              "",
                                                                              "Interstitial dismissed",
                                                                              "",
                                                                              "Interstitial revenue paid"};

// The one row whose reward event leads to a payout. initializeFullscreen recognises it by its
// address, so pass it by reference and never as a copy.
const AdsManager::FullscreenFormat AdsManager::FullscreenFormat::rewarded{&AdsSdk::rewardedEvents,
                                                                          &AdsSdk::isRewardedAdReady,
                                                                          &AdsSdk::showRewardedAd,
                                                                          &AdsSdk::loadRewardedAd,
                                                                          &AdsManager::Android_rewarded,
                                                                          &AdsManager::IOS_rewarded,
                                                                          &AdsManager::rewardedRetryAttempt,
                                                                          &AdsManager::LoadRewardedAd,
                                                                          "LoadRewardedAd",
                                                                          true,
                                                                          "rewarded Showing...",
                                                                          "rewarded Ad not ready...",
                                                                          "rewarded Loading...",
                                                                          "Rewarded ad loaded",
                                                                          "Rewarded ad failed to load with error code: ",
                                                                          "Rewarded ad failed to display with error code: ",
                                                                          "Rewarded ad displayed",
                                                                          "Rewarded ad clicked",
                                                                          "Rewarded ad dismissed",
                                                                          "Rewarded ad received reward",
                                                                          "Rewarded ad revenue paid"};

// Subscribes the same video events as the rewarded row but has its own retry counter, so failures
// of one format do not lengthen the other's wait.
const AdsManager::FullscreenFormat AdsManager::FullscreenFormat::rewardedInterstitial{
    &AdsSdk::rewardedInterstitialEvents,
    &AdsSdk::isRewardedInterstitialAdReady,
    &AdsSdk::showRewardedInterstitialAd,
    &AdsSdk::loadRewardedInterstitialAd,
    &AdsManager::Android_rewardedInter,
    &AdsManager::IOS_rewardedInter,
    &AdsManager::rewardedInterstitialRetryAttempt,
    &AdsManager::LoadRewardedInterstitialAd,
    "LoadRewardedInterstitialAd",
    true,
    "rewardedInter Showing...",
    "rewardedInter Ad not ready...",
    "rewardedInter Loading...",
    "Rewarded interstitial ad loaded",
    "Rewarded interstitial ad failed to load with error code: ",
    "Rewarded interstitial ad failed to display with error code: ",
    "Rewarded interstitial ad displayed",
    "Rewarded interstitial ad clicked",
    "Rewarded interstitial ad dismissed",
    "Rewarded interstitial ad received reward",
    "Rewarded interstitial ad revenue paid"};

// The matching row type for the banner and the medium rectangle. They differ only in event group,
// create function, unit ids and log lines; the bottom-centre position is fixed in initializeView.
struct AdsManager::ViewFormat {
    AdsSdk::ViewEvents AdsSdk::*events;
    void (AdsSdk::*create)(const std::string&, engine::AdViewPosition);
    std::string AdsManager::*android;
    std::string AdsManager::*ios;
    const char *loaded, *loadFailed, *clicked, *revenuePaid;

    static const ViewFormat banner, mrec;
};

const AdsManager::ViewFormat AdsManager::ViewFormat::banner{&AdsSdk::bannerEvents,       &AdsSdk::createBanner,
                                                            &AdsManager::Android_banner, &AdsManager::IOS_banner,
                                                            "Banner ad loaded",          "Banner ad failed to load with error code: ",
                                                            "Banner ad clicked",         "Banner ad revenue paid"};

const AdsManager::ViewFormat AdsManager::ViewFormat::mrec{&AdsSdk::mrecEvents,       &AdsSdk::createMRec,
                                                          &AdsManager::Android_MRec, &AdsManager::IOS_MRec,
                                                          "MRec ad loaded",          "MRec ad failed to load with error code: ",
                                                          "MRec ad clicked",         "MRec ad revenue paid"};

namespace {

std::string codeName(const AdsSdk::ErrorInfo& e) { return engine::adErrorCodeName(e.code); }

// True when every hook of a reward row is wired; otherwise warns once for the row, which then
// pays nothing rather than half.
template <class... Hooks> bool wired(RewardType type, const Hooks&... hooks) {
    // The fold visits the hooks in argument order and collects the labels of those not wired; two
    // gaps labelled A and B give "A, B" in a single warning.
    std::string missing;
    ((hooks.wired() ? void() : void(missing += (missing.empty() ? "" : ", ") + hooks.label())), ...);
    if (missing.empty()) return true;
    Debug::logWarning(std::string("Reward ") + rewardTypeName(type) + " not paid: " + missing + " is not in the game");
    return false;
}

}  // namespace

// Null when the platform has no ads SDK, so callers test it or run only where one is known to be
// present.
engine::AdsSdk* AdsManager::sdk() const { return engine().platform().ads.get(); }

// Returns a reference to one of its arguments, so pass strings that outlive the use, as the member
// fields here do.
const std::string& AdsManager::unit(const std::string& android, const std::string& ios) const { return useIosUnits_ ? ios : android; }

// Keys and unit ids come from the settings, never from code or content; a scene value stays
// only where the settings leave the id empty.
void AdsManager::takeSettings() {
    const auto& s = engine().system<engine::Settings>();
    auto take = [](std::string& field, const std::string& value) {
        if (!value.empty()) field = value;
    };
    take(SdkKey, s.adsSdkKey);
    take(Android_banner, s.androidUnits.banner);
    take(Android_Inter, s.androidUnits.interstitial);
    take(Android_rewarded, s.androidUnits.rewarded);
    take(Android_rewardedInter, s.androidUnits.rewardedInterstitial);
    take(Android_MRec, s.androidUnits.mrec);
    take(IOS_banner, s.iosUnits.banner);
    take(IOS_Inter, s.iosUnits.interstitial);
    take(IOS_rewarded, s.iosUnits.rewarded);
    take(IOS_rewardedInter, s.iosUnits.rewardedInterstitial);
    take(IOS_MRec, s.iosUnits.mrec);
    // Only the exact text "ios" picks the iOS ids; any other value, an empty one included, means
    // the Android ids.
    useIosUnits_ = s.adUnitSet == "ios";
}

void AdsManager::awake() {
    // One manager lives on across scene loads. A later copy destroys its own object and returns
    // before touching ins or the settings.
    if (ins()) {
        engine().destroy(gameObject());
        return;
    }
    ins() = this;
    engine().dontDestroyOnLoad(gameObject());
    // Done here so that the key and ids are in place when start hands the key to the SDK.
    takeSettings();
}

void AdsManager::start() {
    if (ins().get() != this) return;  // a second one, on its way out
    // Without an SDK nothing is subscribed or initialised. The three Show functions then log that
    // no ad is ready, because ready returns false.
    AdsSdk* ads = sdk();
    if (!ads) {
        Debug::logWarning("No ads SDK is installed: no ads this run");
        return;
    }
    // This listener is not kept in subscriptions_, so it holds a Ref and tests it before use,
    // unlike the SDK handlers, which capture this.
    if (mediationDebuggerButton)
        mediationDebuggerButton->onClick.addListener([self = engine::Ref<AdsManager>(this)] {
            if (self && self->sdk()) self->sdk()->showMediationDebugger();
        });
    // Subscribed before initializeSdk, so the event cannot be missed even if it fires during that
    // call. The key likewise has to be set first.
    subscriptions_.push_back(ads->initialized.subscribe([this](const AdsSdk::Configuration&) { OnSdkInitialized(); }));
    ads->setSdkKey(SdkKey);
    ads->initializeSdk();
}

void AdsManager::OnSdkInitialized() {
    // A second initialised event would subscribe every handler twice and pay every reward twice.
    if (sdkStarted_) return;
    sdkStarted_ = true;
    Debug::log("Ads SDK initialized");
    InitializeInterstitialAds();
    InitializeRewardedAds();
    InitializeBannerAds();
    // The banner has to be created before it can be shown, so this follows InitializeBannerAds.
    ToggleBannerVisibility();
}

// ---- full-screen formats ----

void AdsManager::initializeFullscreen(const FullscreenFormat& f) {
    // Picks the format's event group through the row's member pointer. Each call adds another full
    // set of handlers, so run it once per format, and only with an SDK present. Both a closed ad
    // and one that failed to display start the next load, so that another ad is on its way for the
    // next request.
    AdsSdk::FullscreenEvents& ev = sdk()->*f.events;
    // Builds a handler that logs a fixed line. It keeps only the pointer, which is enough for the
    // string literals in the rows.
    auto logLine = [](const char* line) { return [line](const std::string&, const AdsSdk::AdInfo&) { Debug::log(line); }; };
    subscriptions_.push_back(ev.loaded.subscribe([this, &f](const std::string&, const AdsSdk::AdInfo&) {
        Debug::log(f.loaded);
        // A success resets the back-off, so the next failure waits 2 seconds again.
        this->*f.retry = 0;
    }));
    subscriptions_.push_back(ev.loadFailed.subscribe([this, &f](const std::string&, const AdsSdk::ErrorInfo& e) { onLoadFailed(f, e); }));
    subscriptions_.push_back(ev.displayFailed.subscribe([this, &f](const std::string&, const AdsSdk::ErrorInfo& e, const AdsSdk::AdInfo&) {
        Debug::log(f.displayFailed + codeName(e));
        load(f);
    }));
    subscriptions_.push_back(ev.hidden.subscribe([this, &f](const std::string&, const AdsSdk::AdInfo&) {
        Debug::log(f.dismissed);
        load(f);
    }));
    subscriptions_.push_back(
        ev.revenuePaid.subscribe([this, &f](const std::string&, const AdsSdk::AdInfo&) { logRevenue(f.revenuePaid); }));
    if (f.videoEvents) {
        subscriptions_.push_back(ev.displayed.subscribe(logLine(f.displayed)));
        subscriptions_.push_back(ev.clicked.subscribe(logLine(f.clicked)));
        subscriptions_.push_back(ev.rewardReceived.subscribe([this, &f](const std::string&, const AdsSdk::Reward&, const AdsSdk::AdInfo&) {
            if (&f == &FullscreenFormat::rewarded) {
                OnRewardedAdReceivedReward();
            } else {
                Debug::log(f.rewardReceived);  // the rewarded interstitial pays nothing
            }
        }));
    }
    // Comes last so that the handlers are in place before the first load can report back.
    load(f);
}

void AdsManager::load(const FullscreenFormat& f) {
    Debug::log(f.loading);
    // Delayed retries end up here too, so the SDK is looked up afresh and the request is skipped
    // when there is none.
    if (AdsSdk* ads = sdk()) (ads->*f.loadUnit)(unit(this->*f.android, this->*f.ios));
}

bool AdsManager::ready(const FullscreenFormat& f) const {
    const AdsSdk* ads = sdk();
    return ads && (ads->*f.isReady)(unit(this->*f.android, this->*f.ios));
}

// Uses the SDK without a test: call it only after ready has returned true, as the three Show
// functions do.
void AdsManager::show(const FullscreenFormat& f) { (sdk()->*f.showUnit)(unit(this->*f.android, this->*f.ios)); }

void AdsManager::onLoadFailed(const FullscreenFormat& f, const AdsSdk::ErrorInfo& error) {
    int& attempt = this->*f.retry;
    ++attempt;
    // The wait doubles with each failure in a row: 2, 4, 8, 16, 32, then 64 seconds from the sixth
    // on. Only the exponent is capped; the counter goes on rising until a load succeeds.
    const double delay = std::pow(2.0, std::min(6, attempt));
    Debug::log("Load failed: " + codeName(error) + "\nRetrying in " + std::to_string(static_cast<long long>(delay)) + "s...");
    Debug::log(f.loadFailed + codeName(error));
    // The delayed call is given a member function without arguments, which is why each row names
    // its own Load wrapper instead of load with a row.
    invoke(this, static_cast<float>(delay), f.reload, f.reloadName);
}

void AdsManager::InitializeInterstitialAds() { initializeFullscreen(FullscreenFormat::interstitial); }
void AdsManager::LoadInterstitial() { load(FullscreenFormat::interstitial); }
void AdsManager::InitializeRewardedAds() { initializeFullscreen(FullscreenFormat::rewarded); }
void AdsManager::LoadRewardedAd() { load(FullscreenFormat::rewarded); }
void AdsManager::InitializeRewardedInterstitialAds() { initializeFullscreen(FullscreenFormat::rewardedInterstitial); }
void AdsManager::LoadRewardedInterstitialAd() { load(FullscreenFormat::rewardedInterstitial); }

void AdsManager::ShowInterstitial() {
    const auto& f = FullscreenFormat::interstitial;
    if (!ready(f)) {
        Debug::log(f.notReady);
        return;
    }
    Debug::log(f.showing);
    show(f);
}

void AdsManager::ShowRewardedAd(RewardType reward) {
    const auto& f = FullscreenFormat::rewarded;
    // A request with no video ready is logged and dropped, not queued, and the caller gets no
    // return value to tell it so.
    if (!ready(f)) {
        Debug::log(f.notReady);
        return;
    }
    Debug::log(f.showing);
    // Stored before show, because the reward event brings no RewardType and its handler reads this
    // field. A request refused above leaves the type of an earlier one in place.
    rewardType = reward;
    show(f);
}

void AdsManager::ShowRewardedInterstitialAd() {
    const auto& f = FullscreenFormat::rewardedInterstitial;
    if (!ready(f)) {
        Debug::log(f.notReady);
        return;
    }
    Debug::log(f.showing);
    show(f);
}

// ---- banner and medium rectangle ----

void AdsManager::initializeView(const ViewFormat& v) {
    // Needs an SDK, since it is used without a test. The handlers go in before create so that an
    // early load result is not missed. A failed load is only logged; this class schedules no retry
    // for views.
    AdsSdk* ads = sdk();
    AdsSdk::ViewEvents& ev = ads->*v.events;
    subscriptions_.push_back(ev.loaded.subscribe([&v](const std::string&, const AdsSdk::AdInfo&) { Debug::log(v.loaded); }));
    subscriptions_.push_back(
        ev.loadFailed.subscribe([&v](const std::string&, const AdsSdk::ErrorInfo& e) { Debug::log(v.loadFailed + codeName(e)); }));
    subscriptions_.push_back(ev.clicked.subscribe([&v](const std::string&, const AdsSdk::AdInfo&) { Debug::log(v.clicked); }));
    subscriptions_.push_back(
        ev.revenuePaid.subscribe([this, &v](const std::string&, const AdsSdk::AdInfo&) { logRevenue(v.revenuePaid); }));
    (ads->*v.create)(unit(this->*v.android, this->*v.ios), engine::AdViewPosition::BottomCenter);
}

void AdsManager::InitializeBannerAds() {
    initializeView(ViewFormat::banner);
    // The SDK is told which banner by unit id, so this must be the id that initializeView created
    // it with.
    sdk()->setBannerBackgroundColor(unit(Android_banner, IOS_banner), engine::Color(1, 1, 1, 1));
}

void AdsManager::InitializeMRecAds() { initializeView(ViewFormat::mrec); }

void AdsManager::ToggleBannerVisibility() {
    if (AdsSdk* ads = sdk()) ads->showBanner(unit(Android_banner, IOS_banner));
    Debug::log("Hide Banner");
}

void AdsManager::ToggleMRecVisibility() {
    AdsSdk* ads = sdk();
    const std::string& id = unit(Android_MRec, IOS_MRec);
    // isMRecShowing is this class's own record; it is flipped at the end of each call and decides
    // the direction of the next.
    if (isMRecShowing) {
        if (ads) ads->hideMRec(id);
        Debug::log("Show MREC");
    } else {
        if (ads) ads->showMRec(id);
        Debug::log("Hide MREC");
    }
    isMRecShowing = !isMRecShowing;
}

void AdsManager::logRevenue(const char* line) {
    Debug::log(line);
    // Read as the revenue handlers always have; nothing uses it yet.
    if (AdsSdk* ads = sdk()) (void)ads->sdkConfiguration();
}

// ---- reward dispatch ----

void AdsManager::OnRewardedAdReceivedReward() {
    Debug::log(FullscreenFormat::rewarded.rewardReceived);
    auto& t = RewardTargets::current();
    // Pays by the type that ShowRewardedAd stored. For the wheel, SpinWheel::DoubleTheCoins stores
    // DoubleTheRewardedCoins_SpinWheel, the reward event arrives, and doubleWheelPrize(2) reaches
    // SpinWheel::DoubleTheCoinFromAds, where a segment named 50 gives 100. The cases differ when a
    // target is absent: those using wired log a warning, while the two testing targetAlive skip
    // the call without one.
    switch (rewardType) {
        case RewardType::addCoins:
        case RewardType::doubleCoins:
            return;
        case RewardType::Skiplevel:
            if (wired(rewardType, t.nextGame)) t.nextGame();
            return;
        case RewardType::GetCoins:
            engine::guard("GameOverManager.inst.AddCoinsFromRewardedVideo(50); ", [&] {
                if (t.addCoinsFromRewardedVideo.targetAlive()) t.addCoinsFromRewardedVideo(50);
            });
            return;
        case RewardType::AddKeys:
            if (wired(rewardType, t.rewardedTwoKeysSuccessfully)) t.rewardedTwoKeysSuccessfully();
            return;
        case RewardType::AddBallsBonus_WingedBall:
            if (wired(rewardType, t.addBonusBalls)) t.addBonusBalls();
            return;
        case RewardType::AddBallsBonus_GameOver:
            // All five hooks are tested before the first call, so one that is absent stops the
            // whole row instead of leaving only some of the calls made.
            if (!wired(rewardType, t.addBalls, t.spawnBall, t.onGameReturned, t.backtoGame, t.updateBallCounter)) return;
            t.addBalls(2);
            t.spawnBall();
            t.onGameReturned();
            t.backtoGame();
            t.updateBallCounter();
            return;
        case RewardType::DoubleTheRewardedCoins:
            engine::guard("GameWinManager.inst.DoubleTheCoinFromAds(2); ", [&] {
                if (t.doubleWinCoins.targetAlive()) t.doubleWinCoins(2);
            });
            return;
        case RewardType::DoubleTheRewardedCoins_SpinWheel:
            if (wired(rewardType, t.doubleWheelPrize)) t.doubleWheelPrize(2);
            return;
    }
}

// The quoted names are separate from the C++ names, so renaming a member does not rename its
// entry. The key and unit ids are replaced in awake by any non-empty setting, and rewardType by
// each ShowRewardedAd call that finds a video ready.
LOBSHOT_REGISTER(AdsManager, "AdsManager")
    .field("SdkKey", &AdsManager::SdkKey)
    .field("Android_banner", &AdsManager::Android_banner)
    .field("Android_Inter", &AdsManager::Android_Inter)
    .field("Android_rewarded", &AdsManager::Android_rewarded)
    .field("Android_rewardedInter", &AdsManager::Android_rewardedInter)
    .field("Android_MRec", &AdsManager::Android_MRec)
    .field("IOS_banner", &AdsManager::IOS_banner)
    .field("IOS_Inter", &AdsManager::IOS_Inter)
    .field("IOS_rewarded", &AdsManager::IOS_rewarded)
    .field("IOS_rewardedInter", &AdsManager::IOS_rewardedInter)
    .field("IOS_MRec", &AdsManager::IOS_MRec)
    .field("mediationDebuggerButton", &AdsManager::mediationDebuggerButton)
    .field("isBannerShowing", &AdsManager::isBannerShowing)
    .field("isMRecShowing", &AdsManager::isMRecShowing)
    .field("rewardType", &AdsManager::rewardType)
    .method("ShowInterstitial", &AdsManager::ShowInterstitial)
    .method("ShowRewardedAd", &AdsManager::ShowRewardedAd)
    .method("ShowRewardedInterstitialAd", &AdsManager::ShowRewardedInterstitialAd)
    .method("ToggleBannerVisibility", &AdsManager::ToggleBannerVisibility);
