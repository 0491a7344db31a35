#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "engine/platform/AdsSdk.h"
#include "engine/platform/Settings.h"

namespace engine {

class Engine;
class HouseAdLayer;

// The shipped advertising SDK: it needs no network and advertises our own other games. Loads
// fill after a configurable delay (or fail, by fill rate or forced error codes), full-screen
// ads show on a panel that survives scene loads, banners as a strip. Time is the engine's
// unscaled time, stepped by tick() from the frame loop, where every event is delivered.
class HouseAdNetwork : public AdsSdk, public std::enable_shared_from_this<HouseAdNetwork> {
public:
    enum class Format { Interstitial, Rewarded, RewardedInterstitial };

    // The full-screen ad on screen, as the player sees it.
    struct Panel {
        bool shown = false;
        Format format = Format::Interstitial;
        std::string adUnitId;
        float secondsLeft = 0;  // of the video, or until an interstitial may be closed
        bool closable = false;
        bool rewardPaid = false;
    };
    struct View {
        bool created = false;
        bool loaded = false;
        bool visible = false;
        std::string adUnitId;
        AdViewPosition position = AdViewPosition::BottomCenter;
        Color background{0, 0, 0, 0};
        double fillAt = -1;       // network time its load settles; < 0: none pending
        bool impression = false;  // counted once per load, when first seen
    };

    HouseAdNetwork(Engine& engine, Settings::HouseAds behaviour, std::string storeLink);
    ~HouseAdNetwork() override;

    // Makes one from the engine's settings, installs it as the engine's ads SDK and hooks it
    // into the frame loop.
    static std::shared_ptr<HouseAdNetwork> install(Engine& engine);

    void setSdkKey(const std::string& key) override { sdkKey_ = key; }
    void initializeSdk() override;
    bool isInitialized() const override { return initialized_; }
    Configuration sdkConfiguration() const override { return {initialized_, ""}; }
    void showMediationDebugger() override { debuggerShown_ = true; }

    void loadInterstitial(const std::string& id) override { load(Format::Interstitial, id); }
    bool isInterstitialReady(const std::string& id) const override { return ready(Format::Interstitial, id); }
    void showInterstitial(const std::string& id) override { show(Format::Interstitial, id); }
    void loadRewardedAd(const std::string& id) override { load(Format::Rewarded, id); }
    bool isRewardedAdReady(const std::string& id) const override { return ready(Format::Rewarded, id); }
    void showRewardedAd(const std::string& id) override { show(Format::Rewarded, id); }
    void loadRewardedInterstitialAd(const std::string& id) override { load(Format::RewardedInterstitial, id); }
    bool isRewardedInterstitialAdReady(const std::string& id) const override { return ready(Format::RewardedInterstitial, id); }
    void showRewardedInterstitialAd(const std::string& id) override { show(Format::RewardedInterstitial, id); }

    void createBanner(const std::string& id, AdViewPosition position) override { create(banner_, id, position); }
    void setBannerBackgroundColor(const std::string&, const Color& color) override { banner_.background = color; }
    void showBanner(const std::string&) override { setVisible(banner_, true); }
    void hideBanner(const std::string&) override { setVisible(banner_, false); }
    void createMRec(const std::string& id, AdViewPosition position) override { create(mrec_, id, position); }
    void showMRec(const std::string&) override { setVisible(mrec_, true); }
    void hideMRec(const std::string&) override { setVisible(mrec_, false); }

    // What the player does: the panel's close button (ignored until it may close), a press on
    // the ad or the banner, which opens the store link, and closing the debugging screen.
    void close();
    void click();
    void clickBanner();
    void closeMediationDebugger() { debuggerShown_ = false; }

    // Advances by unscaled seconds, settles due loads and the panel, delivers queued events.
    void tick(float dt);

    const Panel& panel() const { return panel_; }
    const View& banner() const { return banner_; }
    const View& mrec() const { return mrec_; }
    bool mediationDebuggerShown() const { return debuggerShown_; }
    // One line per unit and its state, for the debugging screen.
    std::string describeUnits() const;
    // The objects on screen; null until something was first shown.
    const HouseAdLayer* layer() const { return layer_.get(); }
    const Settings::HouseAds& behaviour() const { return behaviour_; }

private:
    enum class UnitState { Idle, Loading, Ready, Showing };
    struct Unit {
        UnitState state = UnitState::Idle;
        double fillAt = 0;
    };
    using Key = std::pair<Format, std::string>;

    void load(Format format, const std::string& id);
    bool ready(Format format, const std::string& id) const;
    void show(Format format, const std::string& id);
    void create(View& view, const std::string& id, AdViewPosition position);
    void setVisible(View& view, bool visible);
    void settleLoads();
    void settleView(View& view, ViewEvents& events);
    void countImpression(View& view, ViewEvents& events);
    void settlePanel(float dt);
    // The outcome of one load: none when it fills, else why not.
    bool drawFailure(AdErrorCode& code);
    FullscreenEvents& eventsOf(Format format);
    AdInfo info(const std::string& id) const;
    void post(std::function<void()> event) { queue_.push_back(std::move(event)); }
    void deliver();

    Engine& engine_;
    Settings::HouseAds behaviour_;
    std::string storeLink_;
    std::string sdkKey_;  // unused: house ads need no key; never logged
    bool initialized_ = false;
    bool debuggerShown_ = false;
    double now_ = 0;
    Rng rng_{0x4a11};
    std::map<Key, Unit> units_;
    Panel panel_;
    View banner_, mrec_;
    std::vector<std::function<void()>> queue_;
    std::unique_ptr<HouseAdLayer> layer_;
};

}  // namespace engine
