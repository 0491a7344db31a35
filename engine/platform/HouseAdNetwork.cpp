/*
 * Acts as an ads SDK within the engine, with loads, waits and rewards timed by a clock that tick
 * advances. Requests change state and queue events; tick settles what is due, delivers the queue
 * and then syncs the layer, so listeners are called from the frame loop and not from inside their
 * own request. A full-screen unit goes from Idle through Loading and Ready to Showing and back,
 * and one panel serves all formats. Banner and MRec are single views with a load time and a
 * visible flag of their own.
 */
#include "engine/platform/HouseAdNetwork.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/platform/HouseAdFrames.h"
#include "engine/platform/HouseAdLayer.h"

namespace engine {

HouseAdNetwork::HouseAdNetwork(Engine& engine, Settings::HouseAds behaviour, std::string storeLink)
    : engine_(engine), behaviour_(std::move(behaviour)), storeLink_(std::move(storeLink)) {}

HouseAdNetwork::~HouseAdNetwork() = default;  // HouseAdLayer is complete here

std::shared_ptr<HouseAdNetwork> HouseAdNetwork::install(Engine& engine) {
    const Settings& s = engine.system<Settings>();
    // It must be owned by a shared_ptr: tick hands weak_from_this() to the layer, whose buttons
    // reach the network through it.
    auto network = std::make_shared<HouseAdNetwork>(engine, s.houseAds, s.storeLink);
    engine.platform().ads = network;
    // The frame subsystem holds only a weak pointer, so this does not keep the network alive.
    engine.system<HouseAdFrames>().drive(network);
    return network;
}

void HouseAdNetwork::initializeSdk() {
    post([this] {
        // Set on delivery, not on request, so a load made before then fails as NotInitialized. It
        // is set before the emit so that a listener can load at once.
        initialized_ = true;
        initialized.emit(sdkConfiguration());
    });
}

HouseAdNetwork::FullscreenEvents& HouseAdNetwork::eventsOf(Format format) {
    switch (format) {
        case Format::Interstitial:
            return interstitialEvents;
        case Format::Rewarded:
            return rewardedEvents;
        case Format::RewardedInterstitial:
            return rewardedInterstitialEvents;
    }
    return interstitialEvents;
}

AdsSdk::AdInfo HouseAdNetwork::info(const std::string& id) const { return {id, "House", "", 0.0}; }

bool HouseAdNetwork::drawFailure(AdErrorCode& code) {
    // Forced errors come first and are used up one per load, in order, whichever format or view is
    // loading.
    if (!behaviour_.loadErrors.empty()) {
        code = behaviour_.loadErrors.front();
        behaviour_.loadErrors.erase(behaviour_.loadErrors.begin());
        return true;
    }
    // A rate of 1 or more fills and one of 0 or less fails, both without a random draw; at 0.25 a
    // draw below 0.25 fills.
    const bool fills = behaviour_.fillRate >= 1.0f || (behaviour_.fillRate > 0.0f && rng_.value() < behaviour_.fillRate);
    // Written even when the load fills; callers read it only when the result is true.
    code = AdErrorCode::NoFill;
    return !fills;
}

void HouseAdNetwork::load(Format format, const std::string& id) {
    if (!initialized_) {
        post([this, format, id] { eventsOf(format).loadFailed.emit(id, {AdErrorCode::NotInitialized, "load before initialisation"}); });
        return;
    }
    Unit& u = units_[{format, id}];
    // A repeated request is dropped without an event.
    if (u.state != UnitState::Idle) return;  // already loading, loaded or on screen
    u.state = UnitState::Loading;
    // Even with no delay, the load settles in a later step of tick and not here.
    u.fillAt = now_ + behaviour_.fillDelaySeconds;
}

bool HouseAdNetwork::ready(Format format, const std::string& id) const {
    // Looks up with find, so that asking about an unknown unit does not create it.
    auto it = units_.find({format, id});
    return it != units_.end() && it->second.state == UnitState::Ready;
}

void HouseAdNetwork::show(Format format, const std::string& id) {
    auto fail = [this, format, id](AdErrorCode code) {
        post([this, format, id, code] { eventsOf(format).displayFailed.emit(id, {code, "not shown"}, info(id)); });
    };
    auto it = units_.find({format, id});
    if (it == units_.end() || it->second.state != UnitState::Ready) return fail(AdErrorCode::FullscreenAdNotReady);
    // The unit stays Ready here, so it can be shown once the current ad is closed.
    if (panel_.shown) return fail(AdErrorCode::FullscreenAdAlreadyShowing);
    if (!behaviour_.displayErrors.empty()) {
        const AdErrorCode code = behaviour_.displayErrors.front();
        behaviour_.displayErrors.erase(behaviour_.displayErrors.begin());
        it->second.state = UnitState::Idle;  // the ad is spent; the caller loads another
        return fail(code);
    }
    it->second.state = UnitState::Showing;
    const bool video = format != Format::Interstitial;
    panel_ = Panel{true, format, id, video ? behaviour_.videoSeconds : behaviour_.interstitialCloseDelaySeconds,
                   // A video may be closed at any time and then pays nothing.
                   video || behaviour_.interstitialCloseDelaySeconds <= 0, false};
    // One queued event emits both, which puts displayed ahead of the revenue.
    post([this, format, id] {
        eventsOf(format).displayed.emit(id, info(id));
        eventsOf(format).revenuePaid.emit(id, info(id));
    });
}

void HouseAdNetwork::close() {
    if (!panel_.shown || !panel_.closable) return;
    // Copied first, because the reset below wipes the panel.
    const Format format = panel_.format;
    const std::string id = panel_.adUnitId;
    panel_ = Panel{};
    // Idle again, so the unit must be loaded anew before its next show.
    units_[{format, id}].state = UnitState::Idle;
    post([this, format, id] { eventsOf(format).hidden.emit(id, info(id)); });
}

void HouseAdNetwork::click() {
    if (!panel_.shown) return;
    const Format format = panel_.format;
    const std::string id = panel_.adUnitId;
    // The event waits for delivery while the link opens at once; the ad stays on screen.
    post([this, format, id] { eventsOf(format).clicked.emit(id, info(id)); });
    if (!storeLink_.empty()) engine_.platform().opener->open(storeLink_);
}

void HouseAdNetwork::clickBanner() {
    if (!banner_.loaded || !banner_.visible) return;
    const std::string id = banner_.adUnitId;
    post([this, id] { bannerEvents.clicked.emit(id, info(id)); });
    if (!storeLink_.empty()) engine_.platform().opener->open(storeLink_);
}

std::string HouseAdNetwork::describeUnits() const {
    // Indexed by the enum values, so both lists must keep the order of Format and UnitState.
    static const char* const formats[] = {"Interstitial", "Rewarded", "Rewarded interstitial"};
    static const char* const states[] = {"idle", "loading", "ready", "showing"};
    std::string out = initialized_ ? "House ads: initialised\n" : "House ads: not initialised\n";
    for (const auto& [key, u] : units_)
        out += std::string(formats[static_cast<int>(key.first)]) + " '" + key.second + "': " + states[static_cast<int>(u.state)] + "\n";
    auto view = [&out](const char* name, const View& v) {
        if (v.created)
            out += std::string(name) + " '" + v.adUnitId + "': " + (v.loaded ? "loaded" : "loading") + (v.visible ? ", shown\n" : "\n");
    };
    view("Banner", banner_);
    view("MRec", mrec_);
    return out;
}

// Visibility and background are left alone, so a show or colour set before creation still holds.
// Creating again restarts the load and allows a new impression.
void HouseAdNetwork::create(View& view, const std::string& id, AdViewPosition position) {
    view.created = true;
    view.adUnitId = id;
    view.position = position;
    view.loaded = false;
    view.impression = false;
    view.fillAt = now_ + behaviour_.fillDelaySeconds;
}

void HouseAdNetwork::setVisible(View& view, bool visible) {
    view.visible = visible;
    // Only banner_ and mrec_ are passed in, so the address tells which events to use.
    if (visible) countImpression(view, &view == &banner_ ? bannerEvents : mrecEvents);
}

void HouseAdNetwork::countImpression(View& view, ViewEvents& events) {
    // Called both on becoming visible and on loading, as either may come last. The flag stops
    // hiding and showing again from paying twice.
    if (!view.loaded || !view.visible || view.impression) return;
    view.impression = true;
    const std::string id = view.adUnitId;
    post([this, &events, id] { events.revenuePaid.emit(id, info(id)); });
}

void HouseAdNetwork::settleLoads() {
    // Outcomes are queued, not emitted, so no listener can alter units_ during this loop.
    for (auto& [key, u] : units_) {
        if (u.state != UnitState::Loading || u.fillAt > now_) continue;
        const auto format = key.first;
        const auto id = key.second;
        AdErrorCode code;
        if (drawFailure(code)) {
            u.state = UnitState::Idle;
            post([this, format, id, code] { eventsOf(format).loadFailed.emit(id, {code, "no house ad"}); });
        } else {
            u.state = UnitState::Ready;
            post([this, format, id] { eventsOf(format).loaded.emit(id, info(id)); });
        }
    }
}

void HouseAdNetwork::settleView(View& view, ViewEvents& events) {
    if (view.fillAt < 0 || view.fillAt > now_) return;
    // Cleared before the draw: a failed view does not retry until it is created again.
    view.fillAt = -1;
    const std::string id = view.adUnitId;
    AdErrorCode code;
    if (drawFailure(code)) {
        post([this, &events, id, code] { events.loadFailed.emit(id, {code, "no house ad"}); });
        return;
    }
    view.loaded = true;
    post([this, &events, id] { events.loaded.emit(id, info(id)); });
    // Comes after the loaded event is queued, so listeners hear of the load before its revenue.
    countImpression(view, events);
}

void HouseAdNetwork::settlePanel(float dt) {
    if (!panel_.shown) return;
    // Clamped at 0: with 0.01 left, a frame of 0.016 ends the wait exactly there.
    panel_.secondsLeft = std::max(0.0f, panel_.secondsLeft - dt);
    if (panel_.secondsLeft > 0) return;
    panel_.closable = true;
    // A video closed early resets the panel, so it never gets this far and pays nothing.
    if (panel_.format == Format::Interstitial || panel_.rewardPaid) return;
    // Watched to the end: pays once, however long the player keeps it open afterwards.
    panel_.rewardPaid = true;
    const Format format = panel_.format;
    const std::string id = panel_.adUnitId;
    post([this, format, id] { eventsOf(format).rewardReceived.emit(id, {"coins", 1}, info(id)); });
}

void HouseAdNetwork::deliver() {
    // Events that handlers post go into the emptied queue and wait for the next tick, so a handler
    // that posts again cannot keep this loop running.
    auto due = std::move(queue_);
    queue_.clear();
    for (auto& event : due) {
        // A failing handler must not take the frame loop down with it.
        try {
            event();
        } catch (const std::exception& e) {
            engine_.log().error(std::string("Ad event handler failed: ") + e.what());
        } catch (...) {
            engine_.log().error("Ad event handler failed: unknown exception");
        }
    }
}

void HouseAdNetwork::tick(float dt) {
    now_ += dt;
    // Until then view loads stay pending, even past their time; they settle on the first tick
    // after initialisation.
    if (initialized_) {
        settleLoads();
        settleView(banner_, bannerEvents);
        settleView(mrec_, mrecEvents);
    }
    // Runs before deliver, so a reward earned in this step is announced in the same tick.
    settlePanel(dt);
    deliver();
    // Made here and not in the constructor, where weak_from_this() would still be empty.
    if (!layer_) layer_ = std::make_unique<HouseAdLayer>(engine_, weak_from_this());
    // Last, so that the screen already reflects what the handlers changed.
    layer_->sync(*this);
}

}  // namespace engine
