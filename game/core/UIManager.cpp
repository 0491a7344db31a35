/*
 * Turns level start, win, loss and return into changes of the end screens, the sounds and the
 * progress bar. Win and loss each show their screen only while the other is inactive, yet both
 * count the level end and ask for zombie spawning to stop whatever they show. Steps that belong to
 * other services go through hooks that may be empty.
 */
#include "game/core/UIManager.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Math.h"
#include "game/core/LevelManager.h"
#include "game/core/LevelProgressBar.h"
#include "game/core/LocalLevelManager.h"
#include "game/presentation/SoundManager.h"
#include "game/services/RewardTargets.h"

namespace Tolvan::ZovoDade {

LOBSHOT_REGISTER(UIManager, "Tolvan.ZovoDade.UIManager")
    .field("gameOverUI", &UIManager::gameOverUI)
    .field("gameWinUI", &UIManager::gameWinUI)
    .field("levelProgressBar", &UIManager::levelProgressBar)
    .method("OnGameWin", &UIManager::OnGameWin)
    .method("OnGameOver", &UIManager::OnGameOver)
    .method("OnGameReturned", &UIManager::OnGameReturned);

void UIManager::awake() {
    // A second instance stops here, so the return event is bound once.
    if (inst()) return;
    inst() = this;
    RewardTargets::current().onGameReturned.bind(*this, &UIManager::OnGameReturned);
}

void UIManager::OnLevelStart() {
    const int n = LevelManager::GlobalLevelCounter();
    levelProgressBar->SetCurrentLevelNumber(n);
    // At the largest int the next number stays there instead of overflowing.
    levelProgressBar->SetNextLevelNumber(engine::saturatingAdd(n, 1));
}

void UIManager::OnGameWin() {
    ++levelEnds();
    // The screens never replace each other: a win that comes while the lose screen is up shows nothing.
    if (!gameOverUI->activeSelf()) {
        gameWinUI->setActive(true);
        SoundManager::inst()->isGameEnd = true;
        engine::guard("GoalScoredManager", [] {
            if (auto& crowd = crowdLevelWonHook()) crowd();
        });
        SoundManager::inst()->PlayWinlevelSound();
        engine::guardSilent([] {
            if (auto& wheel = wheelMeterHook()) wheel();
        });
    }
    StopZombieSpawning();
}

void UIManager::OnGameOver() {
    ++levelEnds();
    if (!gameWinUI->activeSelf()) {
        SoundManager::inst()->isGameEnd = true;
        gameOverUI->setActive(true);
        SoundManager::inst()->PlayLevelLoseSound();
    }
    StopZombieSpawning();
}

void UIManager::OnGameReturned() {
    // Undoes what OnGameOver set, so play can go on; the win screen is not touched.
    SoundManager::inst()->isGameEnd = false;
    gameOverUI->setActive(false);
}

void UIManager::StopZombieSpawning() {
    auto& settings = LocalLevelManager::inst();
    if (!settings) {
        engine::Debug::logError("UIManager: the level has no LocalLevelManager");
        return;
    }
    // On other levels the hook is not called, even when one is registered.
    if (!settings->isZombieLevel) return;
    if (auto& stop = stopZombieSpawningHook()) stop();
}

}  // namespace Tolvan::ZovoDade
