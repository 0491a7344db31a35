#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Prefab.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// The seven-day calendar: one claim per 24 hours of the time server's clock; two whole days
// missed start it again at day 1. Lives on an object that stays active; `Window` is what opens.
class DailyRewardsManagerScript : public engine::Component {
public:
    // What the seven days pay, day 1 first.
    static constexpr int kDayCoins[7] = {20, 50, 75, 100, 200, 350, 500};
    static constexpr const char* kPath = "/MobileGames/time.php";
    // A failed fetch waits 2 s, then twice as long each time, at most two minutes.
    static constexpr float kFirstRetry = 2.0f, kLongestRetry = 120.0f;
    static float retryWait(int failuresBefore);

    std::int64_t arrivalTime = 0, departureTime = 0, travelTime = 0;  // Unix seconds; the span in seconds
    engine::Ref<engine::GameObject> Window;                           // the calendar window itself
    engine::Ref<engine::Image> WindowImage;                           // its backdrop, faded to 0.7
    engine::Ref<engine::GameObject> panelReawrded;
    std::vector<engine::Ref<engine::GameObject>> days;
    std::vector<std::string> availabe, unavailable;
    engine::Ref<engine::Text> timerText, claimText;
    engine::Prefab CoinConfitte;
    engine::Ref<engine::GameObject> ConfiteeParent, ConfiteeTargetsParent;
    std::vector<engine::Ref<engine::GameObject>> ConfiteeTargets;
    int instantiatedCoins = 10;
    bool RewardIsAvilable = false;
    float requestTimeout = 10.0f;  // seconds a time request may take
    engine::Ref<engine::GameObject> In;
    std::vector<engine::Ref<engine::Image>> FadeItems;
    std::vector<engine::Ref<engine::Text>> Fade_Text;
    LOBSHOT_STATIC(engine::Ref<DailyRewardsManagerScript>, instance)

    void awake() override;
    void onEnable() override;
    void start() override;

    void ShowDailyRewardsPanel();
    void ClaimRewardButton();
    void HideDailyRewardsPanel();
    void HideDailyRewardsPanel_Code();
    void AddCoinsFromDailyRewarded(int coins);
    void ShowConfitteCoins();

    int countdownHour() const { return hour; }
    int countdownMin() const { return min; }
    int countdownSec() const { return sec; }
    const std::string& lastReply() const { return newTime; }

private:
    struct Reply;
    engine::Routine StartUpCheck();
    engine::Routine RefreshTime();
    engine::Routine FetchUntilParsed();
    void request(const std::shared_ptr<Reply>& reply);
    void OpenReward();
    void StartCountdown(int hours, int minutes, int seconds);
    void Tick();
    void CloseAfterClaim();
    void fadeWindowOut(float delay, float duration);
    void setDayLook(int index, bool available);

    float delay = 0;
    float delay_amount = 0.05f;
    bool once = false;
    std::string url;
    std::string newTime;
    int hour = 0, min = 0, sec = 0;
};
