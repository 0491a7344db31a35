/*
 * Keeps the state of the current level and turns events into state changes, screens and scene
 * loads. awake claims the single Instance, binds the reward callbacks and finds the child
 * managers; start then reads the store and fills in the labels. During play, targets lower the
 * count through CupsLeft, which leads to GameWin and, after a delay, WinScreen. The state is
 * static and so shared beyond one controller, which is why the methods that leave or resume a
 * level set it explicitly.
 */
#include "game/core/GameManager.h"

#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/store/Store.h"
#include "engine/ui/Text.h"
#include "game/core/BallHolderValues.h"
#include "game/core/BallManager.h"
#include "game/core/Consts.h"
#include "game/core/GameStore.h"
#include "game/core/LevelManager.h"
#include "game/core/LocalLevelManager.h"
#include "game/core/SavedKeys.h"
#include "game/core/UIManager.h"
#include "game/services/AdsManager.h"
#include "game/services/RewardTargets.h"

namespace Tolvan::ZovoDade {

// The initializer runs during static initialisation and gives the enum values their text names;
// the bool exists only to trigger it.
[[maybe_unused]] static const bool kLockFpsNames = [] {
    engine::registerEnum<GameManager::LockFps>({{"none", -1}, {"thirty", 30}, {"sixty", 60}});
    return true;
}();

LOBSHOT_REGISTER(GameManager, "Tolvan.ZovoDade.GameManager")
    .field("lockFPS", &GameManager::lockFPS)
    .field("ShowToturial", &GameManager::ShowToturial)
    .field("CoinText", &GameManager::CoinText)
    .field("CollectedBalls", &GameManager::CollectedBalls)
    .field("CoinScoreCounterText", &GameManager::CoinScoreCounterText)
    .field("CoinPrefap", &GameManager::CoinPrefap)
    .field("backSky", &GameManager::backSky)
    .field("UI", &GameManager::UI)
    .field("Main", &GameManager::Main)
    .method("StartGame", &GameManager::StartGame)
    .method("GameWin", &GameManager::GameWin)
    .method("GameOver", &GameManager::GameOver)
    .method("BacktoGame", &GameManager::BacktoGame)
    .method("NextGame", &GameManager::NextGame)
    .method("SkipLevel_LoadNextLevel", &GameManager::SkipLevel_LoadNextLevel)
    .method("RestartGame", &GameManager::RestartGame)
    .method("RestartGameButton", &GameManager::RestartGameButton)
    .method("SkipLevelByAds", &GameManager::SkipLevelByAds)
    .method("ChangeAddCoinText", &GameManager::ChangeAddCoinText)
    .method("testing_show_Interads", &GameManager::testing_show_Interads)
    .method("testing_show_rewarded_viewr", &GameManager::testing_show_rewarded_viewr);

namespace {}  // namespace

const char* GameManager::stateName(GameState state) {
    switch (state) {
        case GameState::GameOver:
            return "GameOver";
        case GameState::Playing:
            return "Playing";
        case GameState::Win:
            return "Win";
    }
    // Reached only by a value outside the enum, such as one cast from another integer.
    return "?";
}

void GameManager::awake() {
    // A second controller would leave the registered one orphaned; it removes itself instead.
    if (Instance() && Instance() != this) {
        engine().destroy(*this);
        return;
    }
    // A duplicate has returned by now, so the reward callbacks bound below belong to the
    // controller that is kept.
    Instance() = this;
    auto& rewards = RewardTargets::current();
    rewards.nextGame.bind(*this, &GameManager::NextGame);
    rewards.backtoGame.bind(*this, &GameManager::BacktoGame);
    levelManager = getComponentInChildren<LevelManager>(true);
    ballManager = getComponentInChildren<BallManager>(true);
    UIManager = getComponentInChildren<Tolvan::ZovoDade::UIManager>(true);
    // The enum values are the frame rates themselves, so a cast is enough: sixty passes 60 and
    // none passes -1.
    engine::Time::setTargetFrameRate(static_cast<int>(lockFPS));
}

void GameManager::start() {
    // A rejected duplicate must not touch the saved values or the labels.
    if (Instance() != this) return;
    CollectedBalls = gameStore().getInt(SavedKeys::CollectedBalls, 0);
    // Writing the value back makes sure the key exists after the first run, with 0 as its start.
    gameStore().setInt(SavedKeys::CollectedBalls, CollectedBalls);

    const std::string firstTime = gameStore().getString(SavedKeys::FirstTimeShowToturial, "true");
    const bool show = firstTime.empty() || firstTime == "true";
    // The mark is saved in the same run that shows the tutorial, so the next start hides it.
    if (show) gameStore().setString(SavedKeys::FirstTimeShowToturial, "false");
    ShowToturial->setActive(show);

    CoinScoreCounterText->setText(std::to_string(gameStore().getInt(Consts::AvilableCoins, 0)));
}

// Stores the count first and then checks for the end. Cup passes the old count less one, so the
// step from 1 to 0 is the one that wins. In a level that is not cup-based, reaching 0 has no
// further effect here.
void GameManager::CupsLeft(int value) {
    cupsLeft = value;
    if (value > 0) return;
    auto& settings = LocalLevelManager::inst();
    if (!settings) {
        engine::Debug::logError("CupsLeft: the level has no LocalLevelManager, it cannot be won by its cups");
        return;
    }
    if (settings->isCupBasedLevel) GameWin();
}

void GameManager::StartGame() {
    gameState() = GameState::Playing;
    Tolvan::ZovoDade::UIManager::inst()->OnLevelStart();
}

void GameManager::GameWin() {
    gameState() = GameState::Win;
    // The state is already Win while the screen waits 1.5 seconds. A GameOver call in that gap
    // sees it and backs off, so the lose screen cannot replace a win.
    invoke(this, 1.5f, &GameManager::WinScreen, "WinScreen");
}

void GameManager::WinScreen() { Tolvan::ZovoDade::UIManager::inst()->OnGameWin(); }

void GameManager::GameOver() {
    // A late bounce into the last cup can win the level just before the ball supply's end check.
    if (gameState() == GameState::Win) {
        engine::Debug::log("GameOver() ignored: the level is won");
        return;
    }
    gameState() = GameState::GameOver;
    Tolvan::ZovoDade::UIManager::inst()->OnGameOver();
}

// Only the state changes: the scene and the cup count stay as they are, so play resumes where it
// stopped.
void GameManager::BacktoGame() {
    gameState() = GameState::Playing;
    engine::Debug::log(std::string("BacktoGame() ") + stateName(gameState()));
}

void GameManager::LoadNextLevel() {
    gameState() = GameState::Playing;
    levelManager->LoadNextLevel();
}

// Differs from LoadNextLevel only in the LevelManager call it makes, the one for a level that was
// won rather than skipped.
void GameManager::NextGame() {
    gameState() = GameState::Playing;
    levelManager->LoadNextLevelAfterWin();
}
void GameManager::SkipLevel_LoadNextLevel() { LoadNextLevel(); }

void GameManager::RestartGame() { engine().scenes().reloadActive(); }

void GameManager::RestartGameButton() {
    // The reload is requested before the ad, so the restart does not depend on an ad being
    // available.
    RestartGame();
    engine::guard("Google ads ", [] { AdsManager::ins()->ShowInterstitial(); });
}

void GameManager::SkipLevelByAds() { AdsManager::ins()->ShowRewardedAd(RewardType::Skiplevel); }

void GameManager::ChangeAddCoinText(int scaredCoins) {
    // The label shows the total that addInt returns, not the amount added: 50 stored plus 10 shows
    // 60.
    const int coins = gameStore().addInt(Consts::AvilableCoins, scaredCoins);
    CoinText->setText(std::to_string(coins));
}

engine::Routine GameManager::SetObjectsStatusInLockerScene(bool status) {
    // The routine runs on the caller's object, which may outlive this controller.
    const engine::Ref<GameManager> self = this;
    engine::Debug::log("SetObjectsStatusInLockerScene 1");
    co_await engine::WaitSeconds{0.5f};
    engine::Debug::log("SetObjectsStatusInLockerScene 2");
    // The controller may be gone after the half-second wait. UI and Main are members, so nothing
    // below may run without this check.
    if (!self) co_return;
    auto& scenes = engine::Engine::current().scenes();
    if (status) {
        engine::Debug::log("SetObjectsStatusInLockerScene 3");
        gameStore().setString(SavedKeys::IsLockerSceneReady, "false");
        scenes.unloadScene("LockerScene");
        BallHolderValues::IsInLockerScene() = false;
        engine::Debug::log("SetObjectsStatusInLockerScene 4");
    } else {
        engine::Debug::log("SetObjectsStatusInLockerScene 5");
        // The hook is empty while no key holder is registered, and calling an empty std::function
        // throws.
        if (auto& toLocker = toLockerSceneHook()) toLocker();
        BallHolderValues::IsInLockerScene() = true;
        // Additive loading keeps the game scene in memory, so UI and Main are hidden below and can
        // simply be shown again on return.
        scenes.loadScene("LockerScene", engine::LoadSceneMode::Additive);
        engine::Debug::log("SetObjectsStatusInLockerScene 6");
    }
    UI->setActive(status);
    Main->setActive(status);
    engine::Debug::log("SetObjectsStatusInLockerScene 7");
}

void GameManager::testing_show_Interads() { AdsManager::ins()->ShowInterstitial(); }
void GameManager::testing_show_rewarded_viewr() { AdsManager::ins()->ShowRewardedAd(RewardType::GetCoins); }

// Tests the counter before adding this screen. With limit 2 and a counter starting at 0, calls one
// to three see 0, 1 and 2 and are not due; the fourth sees 3, resets and is due. The reset is
// followed by the increment, so the counter restarts at 1 and each later interstitial comes three
// screens after the last.
bool GameManager::CountEndScreen(int limit) {
    int& shown = GameOverInRaw();
    const bool due = shown > limit;
    if (due) shown = 0;
    ++shown;
    return due;
}

}  // namespace Tolvan::ZovoDade
