#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/DateTimeText.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"
#include "engine/store/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/Consts.h"
#include "game/meta/DailyRewardsManagerScript.h"
#include "tests/support/TestEngine.h"

namespace daily_testing {

// 2026-12-23T10:00:00Z
inline constexpr std::int64_t kNoon = 1798020000;
inline constexpr std::int64_t kHour = 3600;

struct SetClock : engine::WallClock {
    std::shared_ptr<std::int64_t> now;
    explicit SetClock(std::shared_ptr<std::int64_t> n) : now(std::move(n)) {}
    std::int64_t nowUnixSeconds() override { return *now; }
};

// A time server whose answers the test writes; an unset answer never comes.
struct ScriptedHttp : engine::HttpClient {
    std::function<std::optional<engine::HttpResponse>()> answer;
    std::vector<std::string> asked;
    std::deque<std::function<void(const engine::HttpResponse&)>> waiting;
    void get(const std::string& url, float, std::function<void(const engine::HttpResponse&)> done) override {
        asked.push_back(url);
        waiting.push_back(std::move(done));
    }
    void poll() override {
        if (!answer) return;
        while (!waiting.empty()) {
            auto r = answer();
            if (!r) return;
            auto done = std::move(waiting.front());
            waiting.pop_front();
            done(*r);
        }
    }
};

inline engine::HttpResponse okReply(std::string body) { return {true, 200, std::move(body), ""}; }

// The shipped "Game" scene with the calendar; the store and clock are set before it loads.
struct Daily {
    testing_support::TestEngine t;
    std::shared_ptr<std::int64_t> now = std::make_shared<std::int64_t>(kNoon);
    ScriptedHttp* http = nullptr;

    Daily() { t.engine.platform().clock = std::make_unique<SetClock>(now); }

    // Serves the calendar from a scripted time server instead of the device clock.
    ScriptedHttp& useServer() {
        auto server = std::make_unique<ScriptedHttp>();
        http = server.get();
        t.engine.platform().http = std::move(server);
        engine::Settings::current().timeEndpoint = "https://time.test/";
        return *http;
    }
    void claimedBefore(int nextDay, const std::string& lastTime) {
        store().setString("FirstTime", "1");
        store().setInt("Day", nextDay);
        store().setString("LastTime", lastTime);
    }
    void load() {
        t.engine.scenes().loadScene("Game");
        t.frames(2);
    }

    engine::Store& store() { return t.engine.store(); }
    int coins() { return store().getInt(Consts::AvilableCoins, 0); }
    DailyRewardsManagerScript& daily() { return *DailyRewardsManagerScript::instance(); }
    std::string claimText() { return daily().claimText->text; }
    engine::Button& dayButton(int day) { return *daily().days.at(day - 1)->getComponent<engine::Button>(); }
    // The days whose tile takes a press.
    std::vector<int> openDays() {
        std::vector<int> open;
        for (int d = 1; d <= 7; ++d)
            if (dayButton(d).interactable) open.push_back(d);
        return open;
    }
    // Presses the button that opens the window (it opens only on "CLAIM").
    bool openWindow() {
        daily().claimText->transform().parent()->gameObject().getComponent<engine::Button>()->click();
        return daily().Window->activeInHierarchy();
    }
    bool claim(int day) { return dayButton(day).click(); }
    // The countdown text as it changes, from now for the given seconds.
    std::vector<std::string> countdown(float seconds) {
        std::vector<std::string> seen;
        for (float s = 0; s < seconds; s += 1.0f / 60) {
            t.frames(1);
            if (seen.empty() || seen.back() != claimText()) seen.push_back(claimText());
        }
        return seen;
    }
};

}  // namespace daily_testing
