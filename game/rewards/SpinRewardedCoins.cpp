/*
 * Fills the prize panel when it is enabled: hides the take-the-prize button, schedules its return
 * after three seconds and shows the won segment's name as the amount. spinCollider must already
 * hold a RewardedCoin by then.
 */
#include "game/rewards/SpinRewardedCoins.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/store/Store.h"
#include "engine/ui/Text.h"
#include "game/core/SavedKeys.h"
#include "game/rewards/SpinArrowCollider.h"

LOBSHOT_REGISTER(SpinRewardedCoins, "SpinRewardedCoins")
    .field("LoseItButton", &SpinRewardedCoins::LoseItButton)
    .field("DoubleTheCoinsButton", &SpinRewardedCoins::DoubleTheCoinsButton)
    .field("RewardedAmount", &SpinRewardedCoins::RewardedAmount)
    .field("spinCollider", &SpinRewardedCoins::spinCollider);

void SpinRewardedCoins::onEnable() {
    LoseItButton->setActive(false);
    // Scheduled first: the way out must come even if the amount cannot be shown.
    invoke(this, kLoseItDelay, &SpinRewardedCoins::EnableButton, "EnableButton");
    RewardedAmount->setText(" + " + spinCollider->RewardedCoin->name());
}

void SpinRewardedCoins::start() {
    SetLoseItCaption(std::to_string(engine().store().getInt(SavedKeys::RewardedCoinFromSpin, 0)) + " is enough!");
}

// SpinWheel also calls this once the video has paid. The button may still be inactive here, and
// one without a Text child is left alone.
void SpinRewardedCoins::SetLoseItCaption(const std::string& caption) {
    if (auto* label = LoseItButton->getComponentInChildren<engine::Text>(true)) label->setText(caption);
}

void SpinRewardedCoins::EnableButton() { LoseItButton->setActive(true); }
