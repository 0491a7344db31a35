#pragma once
#include <functional>

#include "engine/content/Prefab.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Text;
}

namespace Tolvan::ZovoDade {

class LevelManager;
class BallManager;
class UIManager;

// Owns the state of the level being played and every way out of it.
class GameManager : public engine::Component {
public:
    enum class GameState { GameOver = 0, Playing = 1, Win = 2 };
    enum class LockFps { none = -1, thirty = 30, sixty = 60 };

    LockFps lockFPS = LockFps::none;
    engine::Ref<LevelManager> levelManager;
    engine::Ref<BallManager> ballManager;
    engine::Ref<Tolvan::ZovoDade::UIManager> UIManager;
    engine::Ref<engine::GameObject> ShowToturial;
    engine::Ref<engine::Text> CoinText;
    int CollectedBalls = 0;
    LOBSHOT_STATIC(GameState, gameState, GameState::GameOver)
    engine::Ref<engine::Text> CoinScoreCounterText;
    engine::Prefab CoinPrefap;
    engine::Ref<engine::GameObject> backSky;

private:
    int cupsLeft = 0;

public:
    LOBSHOT_STATIC(int, GameOverInRaw, 0)
    LOBSHOT_STATIC(int, MaxNumberToSkipWithNoAds, 2)
    engine::Ref<engine::GameObject> UI;
    engine::Ref<engine::GameObject> Main;
    LOBSHOT_STATIC(engine::Ref<GameManager>, Instance)

    int CupsLeft() const { return cupsLeft; }
    void CupsLeft(int value);

    void awake() override;
    void start() override;

    void StartGame();
    void GameWin();
    void GameOver();
    void BacktoGame();
    void NextGame();
    void SkipLevel_LoadNextLevel();
    void RestartGame();
    void RestartGameButton();
    void SkipLevelByAds();
    void ChangeAddCoinText(int scaredCoins);
    // false opens the locker room, true closes it; the caller starts it on its own object.
    engine::Routine SetObjectsStatusInLockerScene(bool status);
    void testing_show_Interads();
    void testing_show_rewarded_viewr();

    // End-screen interstitial pacing, shared by the win and lose screens: counts this screen and
    // says whether an interstitial is due with it (the counter was past limit).
    static bool CountEndScreen(int limit);

    static const char* stateName(GameState state);

    // The live key holder's ToLockerScene, set while one is registered (game/meta keeps it).
    LOBSHOT_STATIC(std::function<void()>, toLockerSceneHook, nullptr)

private:
    void WinScreen();
    void LoadNextLevel();
};

}  // namespace Tolvan::ZovoDade
