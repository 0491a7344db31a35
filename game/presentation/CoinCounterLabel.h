#pragma once
#include "engine/core/Component.h"

// The play screen's coin count, read from the saved coins: right from the first frame, and after
// every payment, whichever screen made it.
class CoinCounterLabel : public engine::Component {
public:
    void awake() override;
    void update() override;

private:
    void Show();
    int shown_ = -1;
};
