#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/platform/AdsSdk.h"
#include "engine/platform/Subscription.h"
#include "game/services/RewardType.h"

namespace engine {
class Button;
}

// The game's one advertising service: starts the SDK once per run, keeps an interstitial and a
// rewarded video loaded, retries failed loads with a back-off, shows the banner and pays
// rewarded videos according to the purpose the caller named. Survives scene loads.
class AdsManager : public engine::Component {
public:
    std::string SdkKey;
    std::string Android_banner;
    std::string Android_Inter;
    std::string Android_rewarded;
    std::string Android_rewardedInter;
    std::string Android_MRec;
    std::string IOS_banner;
    std::string IOS_Inter;
    std::string IOS_rewarded;
    std::string IOS_rewardedInter;
    std::string IOS_MRec;
    engine::Ref<engine::Button> mediationDebuggerButton;
    bool isBannerShowing = false;
    bool isMRecShowing = false;
    int interstitialRetryAttempt = 0;
    int rewardedRetryAttempt = 0;
    int rewardedInterstitialRetryAttempt = 0;
    LOBSHOT_STATIC(engine::Ref<AdsManager>, ins)
    RewardType rewardType = RewardType::addCoins;

    void awake() override;
    void start() override;

    void ShowInterstitial();
    void ShowRewardedAd(RewardType reward);
    void ShowRewardedInterstitialAd();
    void ToggleBannerVisibility();

private:
    // What differs between the formats: SDK calls, unit ids, counters and log lines.
    struct FullscreenFormat;
    struct ViewFormat;

    void InitializeInterstitialAds();
    void LoadInterstitial();
    void InitializeRewardedAds();
    void LoadRewardedAd();
    void InitializeRewardedInterstitialAds();
    void LoadRewardedInterstitialAd();
    void InitializeBannerAds();
    void InitializeMRecAds();
    void ToggleMRecVisibility();

    void OnSdkInitialized();
    void initializeFullscreen(const FullscreenFormat& f);
    void load(const FullscreenFormat& f);
    bool ready(const FullscreenFormat& f) const;
    void show(const FullscreenFormat& f);
    void onLoadFailed(const FullscreenFormat& f, const engine::AdsSdk::ErrorInfo& error);
    void initializeView(const ViewFormat& v);
    void OnRewardedAdReceivedReward();
    void logRevenue(const char* line);
    void takeSettings();
    const std::string& unit(const std::string& android, const std::string& ios) const;
    engine::AdsSdk* sdk() const;

    std::vector<engine::Subscription> subscriptions_;
    bool useIosUnits_ = false;
    bool sdkStarted_ = false;

    friend struct AdsManagerProbe;  // tests reach the formats the game never starts
};
