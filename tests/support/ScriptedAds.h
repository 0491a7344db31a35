#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/AdsSdk.h"

namespace engine {
class Engine;
}

namespace testing_support {

// An ads SDK whose answers the test scripts. Every call is recorded as "name(unit)"; readiness is
// set per format; events are raised by the test (directly on the event members or with the
// helpers below) and reach the handlers at once. A show consumes the ready ad.
class ScriptedAds : public engine::AdsSdk {
public:
    // Makes one the engine's ads SDK.
    static ScriptedAds& install(engine::Engine& engine);

    std::vector<std::string> calls;
    std::string sdkKey;
    bool interstitialReady = false;
    bool rewardedReady = false;
    bool rewardedInterstitialReady = false;

    // Calls whose text starts with prefix ("loadRewardedAd").
    int count(std::string_view prefix) const;
    // The calls after the first n, for order checks.
    std::vector<std::string> callsSince(std::size_t n) const;

    // Raising events as the SDK would.
    void finishInitializing();
    static void raise(UnitEvent& event, const std::string& unit = {});
    static void fail(FailEvent& event, engine::AdErrorCode code, const std::string& unit = {});
    static void failDisplay(FullscreenEvents& events, engine::AdErrorCode code, const std::string& unit = {});
    static void reward(FullscreenEvents& events, const std::string& unit = {});

    void setSdkKey(const std::string& key) override;
    void initializeSdk() override { record("initializeSdk", ""); }
    bool isInitialized() const override { return initialized_; }
    Configuration sdkConfiguration() const override { return {initialized_, "XX"}; }
    void showMediationDebugger() override { record("showMediationDebugger", ""); }

    void loadInterstitial(const std::string& u) override { record("loadInterstitial", u); }
    bool isInterstitialReady(const std::string&) const override { return interstitialReady; }
    void showInterstitial(const std::string& u) override { record("showInterstitial", u), interstitialReady = false; }
    void loadRewardedAd(const std::string& u) override { record("loadRewardedAd", u); }
    bool isRewardedAdReady(const std::string&) const override { return rewardedReady; }
    void showRewardedAd(const std::string& u) override { record("showRewardedAd", u), rewardedReady = false; }
    void loadRewardedInterstitialAd(const std::string& u) override { record("loadRewardedInterstitialAd", u); }
    bool isRewardedInterstitialAdReady(const std::string&) const override { return rewardedInterstitialReady; }
    void showRewardedInterstitialAd(const std::string& u) override {
        record("showRewardedInterstitialAd", u), rewardedInterstitialReady = false;
    }

    void createBanner(const std::string& u, engine::AdViewPosition) override { record("createBanner", u); }
    void setBannerBackgroundColor(const std::string& u, const engine::Color&) override { record("setBannerBackgroundColor", u); }
    void showBanner(const std::string& u) override { record("showBanner", u); }
    void hideBanner(const std::string& u) override { record("hideBanner", u); }
    void createMRec(const std::string& u, engine::AdViewPosition) override { record("createMRec", u); }
    void showMRec(const std::string& u) override { record("showMRec", u); }
    void hideMRec(const std::string& u) override { record("hideMRec", u); }

private:
    void record(const char* name, const std::string& unit) { calls.push_back(std::string(name) + "(" + unit + ")"); }
    bool initialized_ = false;
};

}  // namespace testing_support
