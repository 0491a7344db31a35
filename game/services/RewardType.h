#pragma once

// What a rewarded video pays for; the ad service's reward dispatch acts on it.
enum class RewardType : int {
    addCoins = 0,
    doubleCoins = 1,
    Skiplevel = 2,
    GetCoins = 3,
    AddKeys = 4,
    AddBallsBonus_WingedBall = 5,
    AddBallsBonus_GameOver = 6,
    DoubleTheRewardedCoins = 7,
    DoubleTheRewardedCoins_SpinWheel = 8,
};

// The value's own name; "unknown" for a number outside the enumeration.
const char* rewardTypeName(RewardType type);
