#pragma once
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/platform/SdkEvent.h"

namespace engine {

// Why an advertisement did not load or show. The names are what log lines print.
enum class AdErrorCode {
    Unspecified,
    NoFill,
    AdLoadFailed,
    AdDisplayFailed,
    NetworkError,
    NetworkTimeout,
    NoNetwork,
    FullscreenAdAlreadyShowing,
    FullscreenAdNotReady,
    InvalidAdUnitId,
    NotInitialized,
};

const char* adErrorCodeName(AdErrorCode code);
// false when the text names no code.
bool parseAdErrorCode(std::string_view name, AdErrorCode& out);

// Screen anchors of banner-like units.
enum class AdViewPosition { TopLeft, TopCenter, TopRight, Centered, CenterLeft, CenterRight, BottomLeft, BottomCenter, BottomRight };

// The advertising mediation SDK as the game uses it. Every event is raised on the main thread,
// from the frame loop, never from inside the call that caused it.
class AdsSdk {
public:
    struct AdInfo {
        std::string adUnitId;
        std::string networkName;
        std::string placement;
        double revenue = 0;  // per impression, in dollars
    };
    struct ErrorInfo {
        AdErrorCode code = AdErrorCode::Unspecified;
        std::string message;
    };
    struct Reward {
        std::string label;
        int amount = 0;
    };
    struct Configuration {
        bool isSuccessfullyInitialized = false;
        std::string countryCode;
    };

    using UnitEvent = SdkEvent<const std::string&, const AdInfo&>;
    using FailEvent = SdkEvent<const std::string&, const ErrorInfo&>;
    using DisplayFailEvent = SdkEvent<const std::string&, const ErrorInfo&, const AdInfo&>;
    using RewardEvent = SdkEvent<const std::string&, const Reward&, const AdInfo&>;

    // Interstitial, rewarded and rewarded-interstitial units. Interstitials never raise
    // rewardReceived.
    struct FullscreenEvents {
        UnitEvent loaded;
        FailEvent loadFailed;
        DisplayFailEvent displayFailed;
        UnitEvent displayed;
        UnitEvent clicked;
        UnitEvent hidden;
        RewardEvent rewardReceived;
        UnitEvent revenuePaid;
    };
    // Banner and medium-rectangle units.
    struct ViewEvents {
        UnitEvent loaded;
        FailEvent loadFailed;
        UnitEvent clicked;
        UnitEvent revenuePaid;
    };

    virtual ~AdsSdk() = default;

    virtual void setSdkKey(const std::string& key) = 0;
    virtual void initializeSdk() = 0;
    virtual bool isInitialized() const = 0;
    virtual Configuration sdkConfiguration() const = 0;
    virtual void showMediationDebugger() = 0;

    virtual void loadInterstitial(const std::string& adUnitId) = 0;
    virtual bool isInterstitialReady(const std::string& adUnitId) const = 0;
    virtual void showInterstitial(const std::string& adUnitId) = 0;

    virtual void loadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool isRewardedAdReady(const std::string& adUnitId) const = 0;
    virtual void showRewardedAd(const std::string& adUnitId) = 0;

    virtual void loadRewardedInterstitialAd(const std::string& adUnitId) = 0;
    virtual bool isRewardedInterstitialAdReady(const std::string& adUnitId) const = 0;
    virtual void showRewardedInterstitialAd(const std::string& adUnitId) = 0;

    virtual void createBanner(const std::string& adUnitId, AdViewPosition position) = 0;
    virtual void setBannerBackgroundColor(const std::string& adUnitId, const Color& color) = 0;
    virtual void showBanner(const std::string& adUnitId) = 0;
    virtual void hideBanner(const std::string& adUnitId) = 0;

    virtual void createMRec(const std::string& adUnitId, AdViewPosition position) = 0;
    virtual void showMRec(const std::string& adUnitId) = 0;
    virtual void hideMRec(const std::string& adUnitId) = 0;

    SdkEvent<const Configuration&> initialized;
    FullscreenEvents interstitialEvents;
    FullscreenEvents rewardedEvents;
    FullscreenEvents rewardedInterstitialEvents;
    ViewEvents bannerEvents;
    ViewEvents mrecEvents;
};

}  // namespace engine
