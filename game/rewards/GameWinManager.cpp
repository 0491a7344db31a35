/*
 * Runs the win screen. The first enable after a level end draws a reward, pays it into the saved
 * purse at once and fills in the texts, while the button to the next level appears only after a
 * delay. The drawn amount stays in WinningRewardRange, because DoubleTheCoinFromAds, bound in
 * awake, pays it a second time when the video reward arrives. The panel steps run in separate
 * guards, so a failure in one leaves the later ones to run.
 */
#include "game/rewards/GameWinManager.h"

#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/platform/Settings.h"
#include "engine/store/Store.h"
#include "engine/ui/Text.h"
#include "game/core/BallManager.h"
#include "game/core/Consts.h"
#include "game/core/GameManager.h"
#include "game/core/GameStore.h"
#include "game/core/UIManager.h"
#include "game/rewards/EndScreenSteps.h"
#include "game/services/AdsManager.h"
#include "game/services/RewardTargets.h"

LOBSHOT_REGISTER(GameWinManager, "GameWinManager")
    .field("NextLevel", &GameWinManager::NextLevel)
    .field("CoinText", &GameWinManager::CoinText)
    .field("LineImage", &GameWinManager::LineImage)
    .field("ContinueButton", &GameWinManager::ContinueButton)
    .field("DoubleTheCoinButton", &GameWinManager::DoubleTheCoinButton)
    .field("NextLevelText", &GameWinManager::NextLevelText)
    .field("Min_WinRange", &GameWinManager::Min_WinRange)
    .field("Max_WinRange", &GameWinManager::Max_WinRange)
    .method("Continue", &GameWinManager::Continue)
    .method("Replay", &GameWinManager::Replay)
    .method("DoubleTheCoins", &GameWinManager::DoubleTheCoins)
    .method("MoreGames", &GameWinManager::MoreGames);

using Tolvan::ZovoDade::GameManager;

namespace {

// Stretches the line along x only; y and z are set to 1, whatever scale they had.
void setLineWidth(engine::GameObject& line, float x) { line.transform().setLocalScale({x, 1, 1}); }

}  // namespace

// As on the lose screen, the first instance takes both inst() and the reward binding, and one that
// finds inst() set leaves them alone.
void GameWinManager::awake() {
    if (inst()) return;
    inst() = this;
    RewardTargets::current().doubleWinCoins.bind(*this, &GameWinManager::DoubleTheCoinFromAds);
}

void GameWinManager::onEnable() {
    // This check guards the payment below: without it, enabling the screen again would pay the
    // same win twice.
    if (!EndScreenSteps::FirstShowing(openedFor_)) return;
    engine::guard("1 ", [&] { NextLevel->setActive(false); });
    // The button hidden just above comes back through EnableNextLevel after kNextLevelDelay.
    invoke(this, kNextLevelDelay, &GameWinManager::EnableNextLevel, "EnableNextLevel");

    // Paid before the player decides anything; a video only adds the same amount again.
    WinningRewardRange = engine::Random::Range(Min_WinRange, Max_WinRange) * 10;
    // The reward is a multiple of ten, so a draw of 5 pays 50. It is saved before the labels are
    // touched, so a failing label cannot cost the player the coins.
    gameStore().addInt(Consts::AvilableCoins, WinningRewardRange);

    engine::guard("2 ", [&] { CoinText->setText("+ " + std::to_string(WinningRewardRange)); });
    engine::guard("3 ", [&] {
        NextLevelText->setText(std::to_string(WinningRewardRange) + " is enough!");
        // The line is scaled to go with the text above it, and is set again when that text becomes
        // "Continue".
        setLineWidth(*LineImage, 1.39672f);
    });
    // The win screen takes precedence: a lose screen that opened earlier is closed here, and one
    // that opens later closes itself.
    engine::guard("7 ", [] {
        auto& lose = Tolvan::ZovoDade::UIManager::inst()->gameOverUI;
        if (lose->activeSelf()) lose->setActive(false);
    });
    engine::guard("8 ", [&] {
        EndScreenSteps::OpenLockerRoomIfReady(*this, "game win SetObjectsStatusInLockerScene 1",
                                              "game win SetObjectsStatusInLockerScene 2");
    });
    // The pacing counter is shared with the lose screen, but the limit here is a fixed 2, while
    // the lose screen asks GameManager for its own.
    EndScreenSteps::PaceInterstitial(2, "4 ", "5 ");
}

void GameWinManager::EnableNextLevel() {
    engine::guard(" EnableNextLevel ", [&] { NextLevel->setActive(true); });
}

void GameWinManager::Continue() { GameManager::Instance()->NextGame(); }

void GameWinManager::Replay() { engine().scenes().reloadActive(); }

void GameWinManager::DoubleTheCoins() { AdsManager::ins()->ShowRewardedAd(RewardType::DoubleTheRewardedCoins); }

// Adds the first reward once more and shows the sum. With a reward of 50 and an argument of 2, 50
// more coins go into the purse and the label reads "+ 100".
void GameWinManager::DoubleTheCoinFromAds(int DounbledAmount) {
    engine::guardSilent([&] {
        gameStore().addInt(Consts::AvilableCoins, WinningRewardRange);
        CoinText->setText("+ " + std::to_string(DounbledAmount * WinningRewardRange));
        // Hidden once the reward is paid, so the offer cannot be taken again from this screen.
        DoubleTheCoinButton->setActive(false);
        NextLevelText->setText("Continue");
        setLineWidth(*LineImage, 1.1f);
    });
}

void GameWinManager::MoreGames() {
    const std::string& link = engine::Settings::current().storeLink;
    // Without a configured link there is nothing to open, so the press only leaves a warning in
    // the log.
    if (link.empty()) {
        engine::Debug::logWarning("MoreGames: no store link is configured");
        return;
    }
    engine().platform().opener->open(link);
}

void GameWinManager::DoTextAnimation(engine::Text& label) { Tolvan::ZovoDade::BallManager::ScorePop(label); }
