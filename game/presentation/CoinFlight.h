#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
}
class CoinCounterLabel;

// Coins paid while this screen shows fly from the reward to the coin counter, which counts up a
// share as each one lands. Only a picture of the payment: the coins are in the purse already,
// the counter just holds back what is still in the air.
class CoinFlight : public engine::Component {
public:
    engine::Ref<engine::RectTransform> from;  // where the screen shows the reward
    std::string target = "CoinIcon";          // the child of the counter's pill the coins land on
    int most = 8;                             // coins in the air for one payment, at most
    float spread = 0.4f;                      // seconds from the first take-off to the last
    float flight = 0.65f;                     // seconds each coin is in the air
    float size = 90;

    void onEnable() override;
    void update() override;
    void onDisable() override;

    bool flying() const { return held_ > 0; }

private:
    struct Coin {
        engine::Ref<engine::RectTransform> rect;
        float delay = 0, age = 0;
        int share = 0;
        bool inAir = false;
    };
    CoinCounterLabel* counter();
    engine::RectTransform* landing();
    void launch(int amount);
    void fly(Coin& coin, float dt);
    void release();
    engine::RectTransform& coinAt(std::size_t i);

    std::vector<Coin> coins_;
    engine::Ref<CoinCounterLabel> counter_;
    engine::Vec2 start_{0}, end_{0};
    int seen_ = 0;  // the purse as the coins in the air will leave it
    int held_ = 0;  // coins still in the air
    int openedFor_ = -1;
};
