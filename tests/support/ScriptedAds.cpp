/*
 * Lets a test play the ads SDK: install() puts the fake into the engine's platform, game calls
 * pile up in calls, and the helpers emit events with made-up ad data to the subscribed handlers.
 */
#include "tests/support/ScriptedAds.h"

#include <algorithm>
#include <memory>

#include "engine/core/Engine.h"

namespace testing_support {

ScriptedAds& ScriptedAds::install(engine::Engine& engine) {
    auto ads = std::make_shared<ScriptedAds>();
    // The platform shares ownership, so the returned reference stays valid while the engine keeps
    // this SDK.
    engine.platform().ads = ads;
    return *ads;
}

int ScriptedAds::count(std::string_view prefix) const {
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const std::string& c) { return c.starts_with(prefix); }));
}

std::vector<std::string> ScriptedAds::callsSince(std::size_t n) const {
    // Clamping n to the size gives an empty list, not an invalid range, when fewer calls were
    // made.
    return {calls.begin() + static_cast<std::ptrdiff_t>(std::min(n, calls.size())), calls.end()};
}

void ScriptedAds::setSdkKey(const std::string& key) {
    sdkKey = key;
    record("setSdkKey", "");
}

void ScriptedAds::finishInitializing() {
    // Set before the event goes out, so that handlers asking isInitialized() or reading the
    // configuration already see true.
    initialized_ = true;
    initialized.emit(sdkConfiguration());
}

void ScriptedAds::raise(UnitEvent& event, const std::string& unit) { event.emit(unit, AdInfo{unit, "Scripted", "", 0.01}); }

void ScriptedAds::fail(FailEvent& event, engine::AdErrorCode code, const std::string& unit) {
    event.emit(unit, ErrorInfo{code, "scripted"});
}

void ScriptedAds::failDisplay(FullscreenEvents& events, engine::AdErrorCode code, const std::string& unit) {
    events.displayFailed.emit(unit, ErrorInfo{code, "scripted"}, AdInfo{unit, "Scripted", "", 0});
}

void ScriptedAds::reward(FullscreenEvents& events, const std::string& unit) {
    events.rewardReceived.emit(unit, Reward{"coins", 1}, AdInfo{unit, "Scripted", "", 0});
}

}  // namespace testing_support
