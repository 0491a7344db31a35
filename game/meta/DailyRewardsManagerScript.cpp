/*
 * Runs a seven-day reward calendar on a time taken from a server, or from the device clock when
 * none is configured. StartUpCheck waits for a readable time, compares it with the stored last
 * claim and either opens the reward or counts down the rest of the day. A claim pays coins, stores
 * the next day and the last fetched time, and starts a 24-hour countdown; when that runs out,
 * RefreshTime fetches the time again and reopens the reward. A fetch therefore has to finish
 * before a claim, which stores its text.
 */
#include "game/meta/DailyRewardsManagerScript.h"

#include <algorithm>
#include <cctype>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/platform/DateTimeText.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"
#include "engine/store/Store.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/BallManager.h"
#include "game/core/Consts.h"
#include "game/core/GameManager.h"
#include "game/core/GameStore.h"
#include "game/core/SavedKeys.h"

LOBSHOT_REGISTER(DailyRewardsManagerScript, "DailyRewardsManagerScript")
    .field("Window", &DailyRewardsManagerScript::Window)
    .field("WindowImage", &DailyRewardsManagerScript::WindowImage)
    .field("panelReawrded", &DailyRewardsManagerScript::panelReawrded)
    .field("days", &DailyRewardsManagerScript::days)
    .field("availabe", &DailyRewardsManagerScript::availabe)
    .field("unavailable", &DailyRewardsManagerScript::unavailable)
    .field("timerText", &DailyRewardsManagerScript::timerText)
    .field("claimText", &DailyRewardsManagerScript::claimText)
    .field("CoinConfitte", &DailyRewardsManagerScript::CoinConfitte)
    .field("ConfiteeParent", &DailyRewardsManagerScript::ConfiteeParent)
    .field("ConfiteeTargetsParent", &DailyRewardsManagerScript::ConfiteeTargetsParent)
    .field("instantiatedCoins", &DailyRewardsManagerScript::instantiatedCoins)
    .field("requestTimeout", &DailyRewardsManagerScript::requestTimeout)
    .field("In", &DailyRewardsManagerScript::In)
    .field("FadeItems", &DailyRewardsManagerScript::FadeItems)
    .field("Fade_Text", &DailyRewardsManagerScript::Fade_Text)
    .method("ShowDailyRewardsPanel", &DailyRewardsManagerScript::ShowDailyRewardsPanel)
    .method("ClaimRewardButton", &DailyRewardsManagerScript::ClaimRewardButton)
    .method("HideDailyRewardsPanel", &DailyRewardsManagerScript::HideDailyRewardsPanel)
    .method("HideDailyRewardsPanel_Code", &DailyRewardsManagerScript::HideDailyRewardsPanel_Code);

namespace {

constexpr std::int64_t kDaySeconds = 86400;

// A reply as it may be logged: short, printable, its length told when cut.
std::string shown(const std::string& text) {
    constexpr std::size_t kShown = 40;
    std::string out;
    // isprint needs an unsigned char value, as a negative one is undefined. A line break becomes
    // '?', so the reply stays on one log line.
    for (char c : text.substr(0, kShown)) out += std::isprint(static_cast<unsigned char>(c)) ? c : '?';
    if (text.size() > kShown) out += "... (" + std::to_string(text.size()) + " bytes)";
    return "\"" + out + "\"";
}

// The span as days.hh:mm:ss.
std::string span(std::int64_t s) {
    const char* sign = s < 0 ? "-" : "";
    s = s < 0 ? -s : s;
    auto two = [](std::int64_t v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    // 90061 seconds give 1.01:01:01, and -60 gives -0.00:01:00.
    return sign + std::to_string(s / kDaySeconds) + "." + two(s % kDaySeconds / 3600) + ":" + two(s % 3600 / 60) + ":" + two(s % 60);
}

// Shared by all instances, so a later one does not log the source of the clock again.
LOBSHOT_STATIC(bool, clockNamed, false)

}  // namespace

// Shared by the request's callback and the routine that polls it. done is set last, so once it is
// true the text or the error is already there.
struct DailyRewardsManagerScript::Reply {
    bool done = false;
    std::string text;
    std::string error;  // transport or status failure
};

// Doubles kFirstRetry once per earlier failure: after three failures the wait is eight times as
// long, unless the cap is lower. The loop also stops at the cap, so a huge failure count neither
// spins nor overflows.
float DailyRewardsManagerScript::retryWait(int failuresBefore) {
    float wait = kFirstRetry;
    for (int i = 0; i < failuresBefore && wait < kLongestRetry; ++i) wait *= 2;
    return std::min(wait, kLongestRetry);
}

// The latest instance to awake takes over the shared reference.
void DailyRewardsManagerScript::awake() { instance() = this; }

void DailyRewardsManagerScript::onEnable() {
    // The children are the points the coins fly to. Without the parent nothing is added, and
    // ShowConfitteCoins spawns no coins while the list is empty.
    if (!ConfiteeTargetsParent) return;
    for (auto* child : ConfiteeTargetsParent->transform().children()) ConfiteeTargets.emplace_back(child->gameObject());
}

void DailyRewardsManagerScript::start() {
    const std::string& base = engine::Settings::current().timeEndpoint;
    // Trailing slashes are cut before kPath is appended, so "host//" is treated as "host". For a
    // base of slashes only, npos + 1 wraps to 0 and just kPath remains.
    url = base.empty() ? std::string() : base.substr(0, base.find_last_not_of('/') + 1) + kPath;
    if (!clockNamed()) {
        clockNamed() = true;
        engine::Debug::log(url.empty()
                               ? "Daily rewards: no time server is configured (timeEndpoint); the calendar follows this device's clock"
                               : "Daily rewards: the calendar follows the time server " + url);
    }
    startRoutine(StartUpCheck());
}

// Fills the box at once from the device clock, or later from the HTTP callback. The clock is
// written as ISO text so that both sources pass through the same parser, and the caller polls done
// either way.
void DailyRewardsManagerScript::request(const std::shared_ptr<Reply>& reply) {
    auto& platform = engine().platform();
    if (url.empty()) {
        reply->text = engine::DateTimeText::formatIso(platform.clock->nowUnixSeconds());
        reply->done = true;
        return;
    }
    // The reply may come after this object is gone: it only fills the shared box.
    platform.http->get(url, requestTimeout, [reply](const engine::HttpResponse& r) {
        // A failure without a message gets its status number, so an empty error means that a body
        // was received.
        if (r.ok) reply->text = r.body;
        else reply->error = r.error.empty() ? "HTTP status " + std::to_string(r.status) : r.error;
        reply->done = true;
    });
}

// Ends only when a reply parses, leaving its text in newTime and its seconds in arrivalTime.
// Routines waiting on it keep waiting as long as the server gives no usable answer.
engine::Routine DailyRewardsManagerScript::FetchUntilParsed() {
    for (int failures = 0;; ++failures) {
        // A new box for each try, so no text or error carries over from the failed one.
        auto reply = std::make_shared<Reply>();
        request(reply);
        while (!reply->done) co_await engine::NextFrame{};
        const auto parsed = engine::DateTimeText::parse(reply->text);
        // Both tests are needed: a failed request has its reason in error, while a successful one
        // may still carry a body that is not a time.
        if (reply->error.empty() && parsed.ok) {
            newTime = reply->text;
            arrivalTime = parsed.unixSeconds;
            co_return;
        }
        // Never a busy loop: each failure waits longer, up to a cap.
        const float wait = retryWait(failures);
        const std::string why = reply->error.empty() ? "reply " + shown(reply->text) + ": " + parsed.problem : reply->error;
        engine::Debug::logError("null: call backend again " + why + "; next try in " + std::to_string(static_cast<int>(wait)) + " s");
        co_await engine::WaitRealSeconds{wait};
    }
}

// Settles the calendar once per start. The fetch comes first because the comparison needs
// arrivalTime and a later claim needs newTime. Then the cases are taken in order: never claimed,
// claim time unreadable, less than a day since the claim, a day or more.
engine::Routine DailyRewardsManagerScript::StartUpCheck() {
    const auto fetch = startRoutine(FetchUntilParsed());
    while (fetch.running()) co_await engine::NextFrame{};
    // A claim writes FirstTime, so a missing key means that none has been stored.
    if (!gameStore().hasKey(SavedKeys::FirstTime)) {
        gameStore().setInt(SavedKeys::Day, 1);
        OpenReward();
        co_return;
    }
    const std::string last = gameStore().getString(SavedKeys::LastTime, "");
    const auto departure = engine::DateTimeText::parse(last);
    if (!departure.ok) {
        // Unreadable: as if nothing had been claimed, so the calendar goes on instead of stopping.
        engine::Debug::logWarning("Daily rewards: the stored LastTime " + shown(last) + " cannot be read (" + departure.problem +
                                  "); counted as no claim");
        gameStore().setInt(SavedKeys::Day, 1);
        OpenReward();
        co_return;
    }
    departureTime = departure.unixSeconds;
    travelTime = arrivalTime - departureTime;
    engine::Debug::log("departureTime = " + last);
    engine::Debug::log("arrivalTime = " + newTime);
    engine::Debug::log("travelTime = " + span(travelTime));
    if (travelTime < 0) {
        // A clock set back must not open a day early nor stop the calendar: a day is counted from the claim.
        engine::Debug::logWarning("Daily rewards: the time now is before the last claim by " + span(-travelTime) +
                                  "; counting as a claim made just now");
        travelTime = 0;
    }
    // Counts full 24-hour spans, not calendar dates: 86399 seconds give 0 and a countdown, 86400
    // give 1 and the next reward, 172800 give 2 and a return to day 1.
    const std::int64_t wholeDays = travelTime / kDaySeconds;
    if (wholeDays < 1) {
        const int h = static_cast<int>(travelTime / 3600), m = static_cast<int>(travelTime % 3600 / 60),
                  s = static_cast<int>(travelTime % 60);
        engine::Debug::log(std::to_string(h) + " " + std::to_string(m) + " " + std::to_string(s));
        // Counting from 23:59:59 is one second short, and the extra tick at zero makes up for it.
        // With 5 h 20 min 10 s gone, the start is 18:39:49; its 67189 seconds plus that tick make
        // the 67190 that remain.
        StartCountdown(23 - h, 59 - m, 59 - s);
        co_return;
    }
    engine::Debug::log("Total Days: " + std::to_string(wholeDays));
    // After exactly one whole day the stored Day stands, because the claim has already moved it
    // on.
    if (wholeDays >= 2) gameStore().setInt(SavedKeys::Day, 1);  // the streak is broken
    OpenReward();
}

// Runs when the countdown ends. The finished countdown stands for the day that had to pass, so no
// dates are compared; the fetch supplies the newTime that the next claim will store.
engine::Routine DailyRewardsManagerScript::RefreshTime() {
    const auto fetch = startRoutine(FetchUntilParsed());
    while (fetch.running()) co_await engine::NextFrame{};
    engine::Debug::log(newTime);
    OpenReward();
}

// index is zero-based, so day 1 is 0. at() throws on a list that is too short, where [] would read
// past its end. A day without an image or a button is simply left without that part of the look.
void DailyRewardsManagerScript::setDayLook(int index, bool available) {
    engine::guard("Daily rewards day " + std::to_string(index + 1), [&] {
        auto& day = *days.at(static_cast<std::size_t>(index));
        if (auto* image = day.getComponent<engine::Image>())
            image->sprite = (available ? availabe : unavailable).at(static_cast<std::size_t>(index));
        if (auto* button = day.getComponent<engine::Button>()) button->interactable = available;
    });
}

// Opens the stored day for claiming: all seven tiles are closed first, then one is lit, so no
// earlier day stays pressable. RewardIsAvilable is what ClaimRewardButton checks afterwards.
void DailyRewardsManagerScript::OpenReward() {
    // A missing key reads as 0, which is outside the range and so also leads to day 1.
    int d = gameStore().getInt(SavedKeys::Day, 0);
    if (d < 1 || d > 7) {
        // Out of the cycle a claim would never pay again; the calendar starts over.
        engine::Debug::logWarning("Daily rewards: stored Day " + std::to_string(d) + " is not 1-7; back to day 1");
        gameStore().setInt(SavedKeys::Day, d = 1);
    }
    engine::guard("Daily rewards open", [&] {
        panelReawrded->setActive(true);
        claimText->setText("CLAIM");
    });
    for (int i = 0; i < 7; ++i) setDayLook(i, false);
    setDayLook(d - 1, true);
    RewardIsAvilable = true;
}

void DailyRewardsManagerScript::ClaimRewardButton() {
    // One claim per opened reward, however often the tile is pressed.
    if (once || !RewardIsAvilable) return;
    // Both flags change before anything is paid, so another press returns early. once stays set
    // until CloseAfterClaim.
    once = true;
    RewardIsAvilable = false;
    const int d = gameStore().getInt(SavedKeys::Day, 0);
    for (int i = 0; i < 7; ++i) setDayLook(i, false);
    // The range check keeps d - 1 inside kDayCoins and days, should the stored Day have changed
    // since the reward was opened.
    if (d >= 1 && d <= 7) {
        AddCoinsFromDailyRewarded(kDayCoins[d - 1]);
        engine::guard("Daily rewards mark", [&] {
            if (auto* mark = days.at(static_cast<std::size_t>(d - 1))->transform().child(0)) mark->gameObject().setActive(true);
        });
        engine::Debug::log("Claim Reward Day " + std::to_string(d));
        if (d == 1) engine::Debug::log("REWARD DAY 1");
    }
    // Day 6 leads to 7, and day 7 back to 1.
    const int next = d == 7 ? 1 : d + 1;
    ShowConfitteCoins();
    HideDailyRewardsPanel_Code();
    gameStore().setString(SavedKeys::FirstTime, "1");
    gameStore().setInt(SavedKeys::Day, next);
    // This is the text of the last successful fetch, not a reading taken at the press. It has
    // already been parsed once, so the next start can read it back.
    gameStore().setString(SavedKeys::LastTime, newTime);
    StartCountdown(24, 0, 0);
    invoke(this, 4.0f, &DailyRewardsManagerScript::CloseAfterClaim, "CloseAfterClaim");
}

// Runs four seconds after a claim. Clearing once does not by itself allow another claim, as
// RewardIsAvilable stays false until OpenReward.
void DailyRewardsManagerScript::CloseAfterClaim() {
    engine::guard("Daily rewards close", [&] {
        panelReawrded->setActive(false);
        claimText->setText("CLAIM");
    });
    once = false;
}

void DailyRewardsManagerScript::StartCountdown(int hours, int minutes, int seconds) {
    hour = hours;
    min = minutes;
    sec = seconds;
    engine::Debug::log(std::to_string(min) + ":" + std::to_string(sec));
    // Without this a restart would leave two timers running, and the countdown would go at double
    // speed.
    cancelInvoke("Tick");
    invokeRepeating(this, 1.0f, 1.0f, &DailyRewardsManagerScript::Tick, "Tick");
}

// Takes one second off, borrowing from the next larger unit: 24:0:0 becomes 23:59:59, and 1:0:0
// becomes 0:59:59. The parts are shown without leading zeros.
void DailyRewardsManagerScript::Tick() {
    // Read before the subtraction, so 0:0:0 is shown for a second and the tick after it triggers
    // the fetch.
    const bool ended = sec == 0 && min == 0 && hour == 0;
    if (sec > 0) {
        --sec;
    } else if (min > 0) {
        --min;
        sec = 59;
    } else if (hour > 0) {
        --hour;
        min = sec = 59;
    }
    const std::string left = std::to_string(hour) + ":" + std::to_string(min) + ":" + std::to_string(sec);
    engine::guard("Daily rewards countdown", [&] {
        timerText->setText(left);
        claimText->setText(left);
    });
    RewardIsAvilable = false;
    if (!ended) return;
    // The fetch may take many retries. A timer still running would find zero again at each tick
    // and start another RefreshTime.
    cancelInvoke("Tick");
    startRoutine(RefreshTime());
}

void DailyRewardsManagerScript::ShowDailyRewardsPanel() {
    // The label doubles as the state: it reads CLAIM after OpenReward or CloseAfterClaim, and Tick
    // overwrites it with the time left, which keeps the panel shut during a countdown.
    if (!claimText || claimText->text != "CLAIM") return;
    engine::guard("ShowDailyRewardsPanel", [&] {
        Window->setActive(true);
        if (In) Window->transform().setPosition(In->transform().position());
        // Alpha is reset first, so the fade starts from transparent whatever the last hide left
        // behind.
        WindowImage->setAlpha(0);
        engine::Tween::fade(*WindowImage, 0.7f, 1.0f);
        for (auto& item : FadeItems)
            if (item) item->setAlpha(0), engine::Tween::fade(*item, 1.0f, 1.0f);
        for (auto& text : Fade_Text)
            if (text) text->setAlpha(0), engine::Tween::fade(*text, 1.0f, 1.0f);
    });
}

// Works in two delayed steps: after wait the fades begin, and one second later the window object
// is switched off.
void DailyRewardsManagerScript::fadeWindowOut(float wait, float duration) {
    invokeLater(wait, [this, duration] {
        engine::guard("HideDailyRewardsPanel", [&] {
            engine::Tween::fade(*WindowImage, 0.0f, 0.001f);
            for (auto& item : FadeItems)
                if (item) engine::Tween::fade(*item, 0.0f, duration);
            for (auto& text : Fade_Text)
                if (text) engine::Tween::fade(*text, 0.0f, duration);
        });
        invokeLater(1.0f, [this] { engine::guard("HideDailyRewardsPanel off", [&] { Window->setActive(false); }); });
    });
}

void DailyRewardsManagerScript::HideDailyRewardsPanel() { fadeWindowOut(0, 1.0f); }

void DailyRewardsManagerScript::HideDailyRewardsPanel_Code() {
    fadeWindowOut(2.0f, 2.0f + delay_amount * static_cast<float>(instantiatedCoins));
}

void DailyRewardsManagerScript::AddCoinsFromDailyRewarded(int coins) {
    engine::Debug::log("AddCoinsFromDailyRewarded " + std::to_string(coins));
    const int purse = gameStore().getInt(Consts::AvilableCoins, 0) + coins;
    // The purse is stored before the label is touched, so the payment does not depend on the
    // counter being in the scene.
    gameStore().setInt(Consts::AvilableCoins, purse);
    engine::guard("AddCoinsFromDailyRewarded", [&] {
        auto& label = *Tolvan::ZovoDade::GameManager::Instance()->CoinScoreCounterText;
        label.setText(std::to_string(purse));
        Tolvan::ZovoDade::BallManager::ScorePop(label);
    });
}

// Sends instantiatedCoins copies from the window to the target points. Each coin moves and fades
// after its own delay, and is destroyed when its fade completes.
void DailyRewardsManagerScript::ShowConfitteCoins() {
    engine::guard("ShowConfitteCoins", [&] {
        if (ConfiteeTargets.empty() || !CoinConfitte) return;
        const auto& from = Window->transform();
        for (int i = 0; i < instantiatedCoins; ++i) {
            auto& coin = engine().instantiate(CoinConfitte, from.position(), from.rotation(),
                                              ConfiteeParent ? &ConfiteeParent->transform() : nullptr);
            // Targets are used in turn: with three of them, coins 0 and 3 share the first.
            const auto& target = ConfiteeTargets[static_cast<std::size_t>(i) % ConfiteeTargets.size()];
            if (target) engine::Tween::move(coin.transform(), target->transform().position(), 1.0f).setDelay(delay);
            // The callback holds a Ref it can test, since the coin may be gone before its fade
            // completes.
            engine::Ref<engine::GameObject> self(coin);
            if (auto* image = coin.getComponent<engine::Image>())
                engine::Tween::fade(*image, 0.0f, 2.0f).setDelay(delay).onComplete([self] {
                    if (self) engine::Engine::current().destroy(*self);
                });
            // Each coin sets off delay_amount after the one before it, so they leave as a stream
            // and not as one clump.
            delay += delay_amount;
        }
    });
    engine::Debug::log("******************* ShowConfitteCoins END");
}
