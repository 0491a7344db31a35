/*
 * Shows the saved coins less those held back, looking every late update but setting the text only
 * when the number changes.
 */
#include "game/presentation/CoinCounterLabel.h"

#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/store/Store.h"
#include "engine/ui/Text.h"
#include "game/core/Consts.h"

LOBSHOT_REGISTER(CoinCounterLabel, "CoinCounterLabel");

void CoinCounterLabel::awake() { Show(); }

void CoinCounterLabel::lateUpdate() { Show(); }

void CoinCounterLabel::Show() {
    const int purse = engine().store().getInt(Consts::AvilableCoins, 0);
    const int coins = held_ < purse ? purse - held_ : 0;
    if (coins == shown_) return;
    auto* label = getComponent<engine::Text>();
    if (!label) return;
    label->setText(std::to_string(coins));
    // Noted only after a label took the text, so a missing one is tried again.
    shown_ = coins;
}
