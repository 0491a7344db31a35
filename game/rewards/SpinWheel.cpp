/*
 * Runs the reward wheel screen. ShowContent and HideContent slide the content and fade the
 * blocker, with shown_ recording the latest request for a callback that finishes later.
 * DoubleTheCoins asks AdsManager for a video; its reward comes back through the doubleWheelPrize
 * hook to DoubleTheCoinFromAds, which credits the coins and rewrites the prize panel.
 */
#include "game/rewards/SpinWheel.h"

#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/store/Store.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Consts.h"
#include "game/minigames/FortuneWheel.h"
#include "game/rewards/GameWinManager.h"
#include "game/rewards/SpinArrowCollider.h"
#include "game/rewards/SpinRewardedCoins.h"
#include "game/services/AdsManager.h"
#include "game/services/RewardTargets.h"

LOBSHOT_REGISTER(SpinWheel, "SpinWheel")
    .field("moveDuration", &SpinWheel::moveDuration)
    .field("scaleDuration", &SpinWheel::scaleDuration)
    .field("content", &SpinWheel::content)
    .field("blocker", &SpinWheel::blocker)
    .field("spinCollider", &SpinWheel::spinCollider)
    .field("SpinRewardedContent", &SpinWheel::SpinRewardedContent)
    .method("ShowContent", &SpinWheel::ShowContent)
    .method("HideContent", &SpinWheel::HideContent)
    .method("DoubleTheCoins", &SpinWheel::DoubleTheCoins)
    .method("LoseIt", &SpinWheel::LoseIt);

void SpinWheel::awake() {
    if (inst()) return;
    inst() = this;
    RewardTargets::current().doubleWheelPrize.bind(*this, &SpinWheel::DoubleTheCoinFromAds);
}

void SpinWheel::start() {
    // ShowContent may run before start, and shown_ keeps an already opened wheel from being
    // switched off.
    if (!shown_) content->setActive(false);
}

void SpinWheel::ShowContent() {
    shown_ = true;
    content->setActive(true);
    blocker->setActive(true);
    engine::Tween::fade(*blocker->getComponent<engine::Image>(), kBlockerAlpha, scaleDuration);
    // The slide ends at this component's own x, so moving this object moves the open position.
    engine::Tween::moveX(content->transform(), transform().position().x, moveDuration);
    Prizmora::FortuneWheel::ForOnce() = true;
}

void SpinWheel::HideContent() {
    // Cleared before the slide starts, because its completion callback reads the flag to decide
    // whether to switch the content off.
    shown_ = false;
    engine::Ref<engine::GameObject> dim = blocker;
    engine::Tween::fade(*blocker->getComponent<engine::Image>(), 0, scaleDuration).onComplete([dim] {
        if (dim) dim->setActive(false);
    });
    engine::Ref<SpinWheel> self = this;
    engine::Tween::moveX(content->transform(), kHiddenX, moveDuration).onComplete([self] {
        // Opened again while it slid out: it stays.
        if (self && !self->shown_) self->content->setActive(false);
    });
}

void SpinWheel::DoubleTheCoins() {
    engine::guardSilent([] { AdsManager::ins()->ShowRewardedAd(RewardType::DoubleTheRewardedCoins_SpinWheel); });
}

void SpinWheel::LoseIt() {
    SpinRewardedContent->gameObject().setActive(false);
    HideContent();
}

void SpinWheel::DoubleTheCoinFromAds(int DounbledAmount) {
    engine::guardSilent([&] {
        // Prize runs before the store is touched, so a segment name it rejects credits nothing.
        // With an amount of 2, a segment named 50 gives 100.
        const int total = DounbledAmount * SpinArrowCollider::Prize(*spinCollider->RewardedCoin);
        auto& store = engine().store();
        // On top of the prize paid when the wheel stopped.
        store.addInt(Consts::AvilableCoins, total);
        const std::string shown = std::to_string(total);
        if (auto win = GameWinManager::inst()) win->CoinText->setText("+ " + shown);
        auto& panel = *SpinRewardedContent;
        // Takes the offer away once it has paid.
        panel.DoubleTheCoinsButton->setActive(false);
        panel.RewardedAmount->setText(" + " + shown);
        panel.SetLoseItCaption("Continue");
    });
}
