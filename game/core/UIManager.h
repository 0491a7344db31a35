#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

class LevelProgressBar;

namespace Tolvan::ZovoDade {

// Opens the end screens and keeps the level progress bar up to date.
class UIManager : public engine::Component {
public:
    engine::Ref<engine::GameObject> gameOverUI;
    engine::Ref<engine::GameObject> gameWinUI;
    engine::Ref<LevelProgressBar> levelProgressBar;
    LOBSHOT_STATIC(engine::Ref<UIManager>, inst)
    // Counts the level ends the screens were opened for; a screen shown again for the same end
    // (the interface hidden and shown, as on the way back from the locker room) pays nothing twice.
    LOBSHOT_STATIC(int, levelEnds, 0)

    void awake() override;

    void OnLevelStart();
    void OnGameWin();
    void OnGameOver();
    void OnGameReturned();

    // Services that are not in the game yet register here until they land; an empty hook does
    // nothing. Replace each with the direct call named when its class arrives.
    // GoalScoredManager::inst(): the crowd's level-won animations.
    LOBSHOT_STATIC(std::function<void()>, crowdLevelWonHook, nullptr)
    // SpinTheWheelManager::inst()->IncreaseSliderValue(): one step on the reward wheel meter.
    LOBSHOT_STATIC(std::function<void()>, wheelMeterHook, nullptr)
    // The StopSpawning flags of the ball thrower and the zombie spawner.
    LOBSHOT_STATIC(std::function<void()>, stopZombieSpawningHook, nullptr)

private:
    void StopZombieSpawning();
};

}  // namespace Tolvan::ZovoDade
