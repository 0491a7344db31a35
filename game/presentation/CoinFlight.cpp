/*
 * Turns a rise of the saved purse into coins that fly to the counter. Each update compares the
 * purse with the sum last seen, launches coins for the difference and moves those in the air. The
 * counter label holds back the launched sum and gets each coin's share as it lands. Landed coins
 * stay in coins_ for the next launch, and disabling the component ends the flight and frees the
 * rest at once.
 */
#include "game/presentation/CoinFlight.h"

#include <algorithm>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/store/Store.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Consts.h"
#include "game/core/GameStore.h"
#include "game/presentation/CoinCounterLabel.h"
#include "game/rewards/EndScreenSteps.h"

LOBSHOT_REGISTER(CoinFlight, "CoinFlight")
    .field("from", &CoinFlight::from)
    .field("target", &CoinFlight::target)
    .field("most", &CoinFlight::most)
    .field("spread", &CoinFlight::spread)
    .field("flight", &CoinFlight::flight)
    .field("size", &CoinFlight::size);

namespace {
int purse() { return gameStore().getInt(Consts::AvilableCoins, 0); }

// A screen point in the element's own space, where its children's anchored positions live.
engine::Vec2 centreIn(engine::RectTransform& space, engine::RectTransform& of) {
    return space.screenToLocal(of.screenRect().center()).value_or(engine::Vec2(0));
}
}  // namespace

CoinCounterLabel* CoinFlight::counter() {
    if (!counter_) counter_ = engine().findObjectOfType<CoinCounterLabel>();
    return counter_.get();
}

// Looks for the icon beside the label, under their shared parent; without one the coins land on
// the label itself.
engine::RectTransform* CoinFlight::landing() {
    auto* label = counter();
    if (!label) return nullptr;
    auto* pill = label->transform().parent();
    auto* icon = pill ? pill->find(target) : nullptr;
    return (icon ? icon : &label->transform())->gameObject().getComponent<engine::RectTransform>();
}

void CoinFlight::onEnable() {
    // Once per level end: a screen shown again has nothing new to show paid.
    auto* label = counter();
    const bool first = EndScreenSteps::FirstShowing(openedFor_);
    // Starting from the label's count lets a payment made before this screen opened still fly:
    // with 100 on the label and 130 in the purse, the update below launches 30. Starting from the
    // purse launches nothing.
    seen_ = first && label && label->shown() >= 0 ? label->shown() : purse();
    update();
}

void CoinFlight::update() {
    const int coins = purse();
    if (coins > seen_) launch(coins - seen_);
    // Follows the purse down too, so spending launches nothing and the next payment is measured
    // from the lower sum.
    seen_ = coins;
    // Unscaled, so the coins keep their pace when game time is slowed or stopped.
    const float dt = engine().clock().unscaledDeltaTime;
    for (auto& c : coins_)
        if (c.inAir) fly(c, dt);
}

void CoinFlight::onDisable() { release(); }

engine::RectTransform& CoinFlight::coinAt(std::size_t i) {
    if (i < coins_.size() && coins_[i].rect) return *coins_[i].rect;
    auto& g = engine().createObject("Coin", &transform());
    auto& r = g.addComponent<engine::RectTransform>();
    r.setSizeDelta({size, size});
    auto& img = g.addComponent<engine::Image>();
    img.sprite = "coin";
    img.color = engine::Color(0.96f, 0.72f, 0.18f, 1);
    img.raycastTarget = false;
    coins_.resize(std::max(coins_.size(), i + 1));
    coins_[i].rect = &r;
    return r;
}

void CoinFlight::launch(int amount) {
    auto* label = counter();
    auto* own = getComponent<engine::RectTransform>();
    auto* to = landing();
    if (!label || !own || !to || !from) return;  // nowhere to fly: the counter shows the sum at once
    start_ = centreIn(*own, *from), end_ = centreIn(*own, *to);
    // A coin for every five, at least three (fewer for a tiny sum), never more than most.
    const int n = std::clamp(amount / 5, std::min(3, amount), std::max(most, 1));
    std::size_t slot = 0;
    for (int i = 0; i < n; ++i, ++slot) {
        while (slot < coins_.size() && coins_[slot].inAir) ++slot;  // landed coins fly again
        // Must come before c is taken: coinAt may grow coins_, and a reference from before that
        // would dangle.
        auto& rect = coinAt(slot);
        auto& c = coins_[slot];
        // Six coins over 0.4 seconds leave 0.08 apart; a lone coin leaves at once, which also
        // avoids dividing by zero.
        c.delay = n > 1 ? spread * static_cast<float>(i) / static_cast<float>(n - 1) : 0;
        c.age = 0;
        // The shares add up to the amount exactly: 32 over six coins gives two of 6 and four of 5.
        c.share = amount / n + (i < amount % n ? 1 : 0);
        c.inAir = true;
        rect.setAnchoredPosition(start_);
        rect.gameObject().setActive(false);  // until its take-off
    }
    // Added, not set, as coins of an earlier payment may still be in the air.
    held_ += amount;
    label->holdBack(held_);
}

void CoinFlight::fly(Coin& c, float dt) {
    c.age += dt;
    auto& g = c.rect->gameObject();
    const float t = (c.age - c.delay) / std::max(flight, 0.01f);
    if (t < 0) return;
    if (t >= 1) {
        c.inAir = false;
        g.setActive(false);
        held_ = std::max(0, held_ - c.share);
        if (auto* label = counter()) label->holdBack(held_);
        return;
    }
    if (!g.activeSelf()) g.setActive(true);
    // Up and over towards the counter, quicker as it nears it, a little smaller on arrival.
    const float e = t * t * (3 - 2 * t);
    const engine::Vec2 lift(0, 260);
    // The middle point of a quadratic curve: the path is pulled towards it but passes only 130
    // above the midpoint, half the lift.
    const engine::Vec2 mid = (start_ + end_) * 0.5f + lift;
    const engine::Vec2 p = (1 - e) * (1 - e) * start_ + 2 * (1 - e) * e * mid + e * e * end_;
    c.rect->setAnchoredPosition(p);
    const float s = 1 - 0.35f * e;
    c.rect->transform().setLocalScale({s, s, 1});
}

void CoinFlight::release() {
    for (auto& c : coins_) {
        c.inAir = false;
        if (c.rect) c.rect->gameObject().setActive(false);
    }
    // No update will land these coins once the component is disabled, so their shares must be let
    // go here or the counter would stay short.
    held_ = 0;
    if (auto* label = counter()) label->holdBack(0);
}
