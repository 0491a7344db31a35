#pragma once
#include "engine/core/Engine.h"
#include "game/services/RewardHook.h"

// Every operation the reward dispatch can call, one hook each, kept per run. An owner binds
// its instance where it registers itself, e.g. in GameManager::awake:
//   RewardTargets::current().nextGame.bind(*this, &GameManager::NextGame);
struct RewardTargets {
    RewardHook<> nextGame{"GameManager.NextGame"};
    RewardHook<> backtoGame{"GameManager.BacktoGame"};
    RewardHook<int> addCoinsFromRewardedVideo{"GameOverManager.AddCoinsFromRewardedVideo"};
    RewardHook<> rewardedTwoKeysSuccessfully{"LockerSceneManager.RewardedTwoKeysSuccessfully"};
    RewardHook<> addBonusBalls{"BonusBalls.AddBonusBalls"};
    RewardHook<int> addBalls{"BallManager.AddBalls"};
    RewardHook<> spawnBall{"BallManager.SpawnBall"};
    RewardHook<> updateBallCounter{"BallManager.UpdateBallCounter"};
    RewardHook<> onGameReturned{"UIManager.OnGameReturned"};
    RewardHook<int> doubleWinCoins{"GameWinManager.DoubleTheCoinFromAds"};
    RewardHook<int> doubleWheelPrize{"SpinWheel.DoubleTheCoinFromAds"};

    LOBSHOT_STATIC(RewardTargets, current)
};
