/*
 * Runs the lose screen. The first enable after a level end prices the refill, picks the offers,
 * hides the replay button for a while and then deals with the locker room and the interstitial.
 * The panel steps each run in their own guard, so one that fails does not hold up the next. Button
 * methods then either spend coins from the saved purse or ask AdsManager for a rewarded video, and
 * AddCoinsFromRewardedVideo, bound in awake, pays coins into the same purse.
 */
#include "game/rewards/GameOverManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/store/Store.h"
#include "engine/ui/Text.h"
#include "game/core/BallManager.h"
#include "game/core/Consts.h"
#include "game/core/GameManager.h"
#include "game/core/GameStore.h"
#include "game/core/LevelManager.h"
#include "game/core/LocalLevelManager.h"
#include "game/core/SavedKeys.h"
#include "game/core/Tags.h"
#include "game/core/UIManager.h"
#include "game/rewards/EndScreenSteps.h"
#include "game/rewards/ToastMessage.h"
#include "game/services/AdsManager.h"
#include "game/services/RewardTargets.h"

LOBSHOT_REGISTER(GameOverManager, "GameOverManager")
    .field("ContinueButtonWithAds", &GameOverManager::ContinueButtonWithAds)
    .field("Get50CoinsByAds", &GameOverManager::Get50CoinsByAds)
    .field("ReplayButton", &GameOverManager::ReplayButton)
    .field("NoProgressPanel", &GameOverManager::NoProgressPanel)
    .field("WithProgressPanel", &GameOverManager::WithProgressPanel)
    .field("RefillAmountForCurrentLevel", &GameOverManager::RefillAmountForCurrentLevel)
    .field("ReflillAmountText", &GameOverManager::ReflillAmountText)
    .field("Toast", &GameOverManager::Toast)
    .method("GetBackByCoinsRefill", &GameOverManager::GetBackByCoinsRefill)
    .method("GameOver_X2ToGetBack", &GameOverManager::GameOver_X2ToGetBack)
    .method("GetCoinsByAds", &GameOverManager::GetCoinsByAds)
    .method("SkipWithAds", &GameOverManager::SkipWithAds)
    .method("AddCoinsFromRewardedVideo", &GameOverManager::AddCoinsFromRewardedVideo);

using Tolvan::ZovoDade::BallManager;
using Tolvan::ZovoDade::GameManager;
using Tolvan::ZovoDade::UIManager;

namespace {}  // namespace

int GameOverManager::RefillPrice(int base, int levelNumber) {
    // A level number below 1 (a stepped-back counter) must not make continuing free.
    const int n = std::max(1, levelNumber);
    // The division must be in floating point, since whole numbers would drop the remainder before
    // the rounding up. Level 25 with base 100 gives 2.5, rounded up to 3, so 300.
    return base * static_cast<int>(std::ceil(static_cast<float>(n) / 10.0f));
}

// The first instance takes inst() and the reward binding. One that finds inst() already set
// changes neither.
void GameOverManager::awake() {
    if (inst()) return;
    inst() = this;
    RewardTargets::current().addCoinsFromRewardedVideo.bind(*this, &GameOverManager::AddCoinsFromRewardedVideo);
}

void GameOverManager::onEnable() {
    // Enabling the screen again for the same level end leaves price, offers and counters as they
    // were.
    if (!EndScreenSteps::FirstShowing(openedFor_)) return;
    engine::guard("3 ", [&] {
        // The price is kept in the field, and GetBackByCoinsRefill charges that field, so the
        // player pays what the label shows. A store without a level counter is priced as level 1.
        RefillAmountForCurrentLevel = RefillPrice(ReflillAmountBase, gameStore().getInt(SavedKeys::GlobalLevelCounter, 1));
        ReflillAmountText->setText(std::to_string(RefillAmountForCurrentLevel));
    });
    engine::guard("4 ", [&] { ShowOffer(); });
    // Hidden first, then brought back by the delayed call below after kReplayDelay, 2 seconds.
    engine::guard("5 ", [&] { ReplayButton->setActive(false); });
    engine::guard("7 ", [&] {
        // A bonus level cannot be replayed.
        auto& settings = LocalLevelManager::inst();
        if (settings && !settings->isBonusLevel) invoke(this, kReplayDelay, &GameOverManager::ReplayButtonActive, "ReplayButtonActive");
    });
    engine::guard("8 ", [&] {
        // If the win screen is already up, the lose screen gives way. GameWinManager does the
        // counterpart when it opens second.
        if (UIManager::inst()->gameWinUI->activeSelf()) gameObject().setActive(false);
    });
    // The winged ball is no longer on offer once the level is lost.
    if (auto* winged = engine().findWithTag(Tags::WingedBall)) engine().destroy(*winged);
    engine::guard("10 ", [&] {
        EndScreenSteps::OpenLockerRoomIfReady(*this, "game over SetObjectsStatusInLockerScene 0",
                                              "game over SetObjectsStatusInLockerScene 1");
    });
    EndScreenSteps::PaceInterstitial(GameManager::MaxNumberToSkipWithNoAds(), "1 ", "2 ");
    // Raised after ShowOffer has run, so the offer is chosen from the losses before this one.
    ++LoseScreenAppearsCounter();
}

void GameOverManager::ShowOffer() {
    auto& game = *GameManager::Instance();
    // No progress means that as many cups still stand as the level started with.
    const bool noProgress = game.levelManager->StartingLevelCubs == game.CupsLeft();
    // One panel and one video offer at a time: a second loss in the same level replaces the first's.
    NoProgressPanel->setActive(noProgress);
    WithProgressPanel->setActive(!noProgress);
    if (!noProgress) return;
    // Starting from 0 and with no progress each time, the first two losses see 0 and 1 and offer
    // coins. The third sees 2, offers to continue and resets the counter, which onEnable then
    // raises to 1, so the offer returns on every second loss from there. Losses with progress also
    // raise the counter but do not reset it.
    const bool offerContinue = LoseScreenAppearsCounter() > 1;
    if (offerContinue) LoseScreenAppearsCounter() = 0;
    ContinueButtonWithAds->setActive(offerContinue);
    Get50CoinsByAds->setActive(!offerContinue);
}

void GameOverManager::ReplayButtonActive() {
    engine::guard("11 ", [&] { ReplayButton->setActive(true); });
}

// Buys the way back into the level. A purse equal to the price is enough; with 250 coins and a
// price of 200, 50 stay and kBallsForCoins balls are added. The check comes before any change, so
// a refusal costs nothing and only shows the toast.
void GameOverManager::GetBackByCoinsRefill() {
    const int coins = gameStore().getInt(Consts::AvilableCoins, 0);
    if (coins < RefillAmountForCurrentLevel) {
        ShowNotEnoughCoins();
        return;
    }
    const int left = coins - RefillAmountForCurrentLevel;
    gameStore().setInt(Consts::AvilableCoins, left);
    auto& game = *GameManager::Instance();
    game.CoinScoreCounterText->setText(std::to_string(left));
    auto& balls = *BallManager::inst();
    balls.AddBalls(kBallsForCoins);
    balls.SpawnBall();
    UIManager::inst()->OnGameReturned();
    game.BacktoGame();
}

// The toast is created under this screen and moved to its position. The text is set only if the
// template carries a ToastMessage.
void GameOverManager::ShowNotEnoughCoins() {
    auto& made = engine().instantiate(Toast, &transform());
    made.transform().setPosition(transform().position());
    if (auto* toast = made.getComponent<ToastMessage>()) toast->MakeText("You don't have enough coins!", 2, ToastMessage::Position::bottom);
}

void GameOverManager::GameOver_X2ToGetBack() { AdsManager::ins()->ShowRewardedAd(RewardType::AddBallsBonus_GameOver); }

// Only asks for the video; no coins are added here.
void GameOverManager::GetCoinsByAds() {
    engine::Debug::log("GetCoinsByAds");
    AdsManager::ins()->ShowRewardedAd(RewardType::GetCoins);
}

void GameOverManager::SkipWithAds() { AdsManager::ins()->ShowRewardedAd(RewardType::Skiplevel); }

// Writes the new total to the purse label and hides the video button, so the offer is taken once
// per showing.
void GameOverManager::AddCoinsFromRewardedVideo(int coins) {
    engine::Debug::log("AddCoinsFromRewardedVideo");
    const int purse = gameStore().addInt(Consts::AvilableCoins, coins);
    auto& label = *GameManager::Instance()->CoinScoreCounterText;
    label.setText(std::to_string(purse));
    Get50CoinsByAds->setActive(false);
    BallManager::ScorePop(label);
}
