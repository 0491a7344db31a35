#pragma once
#include "engine/core/Component.h"

// The play screen's coin count, read from the saved coins: right from the first frame, and after
// every payment, whichever screen made it.
class CoinCounterLabel : public engine::Component {
public:
    void awake() override;
    // Late, so that a payment and the coins it sends flying in the same frame show together.
    void lateUpdate() override;

    // Coins paid but still flying to the counter are not counted yet.
    void holdBack(int coins) { held_ = coins > 0 ? coins : 0; }
    // The count on the label; -1 before it first showed one.
    int shown() const { return shown_; }

private:
    void Show();
    int shown_ = -1;
    int held_ = 0;
};
