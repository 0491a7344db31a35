#pragma once
#include <functional>

#include "engine/core/Engine.h"

namespace engine {
class GameObject;
}

// Calls the level core makes into services that live in other parts of the game: the aimed
// launch controller, the feedback texts, the crowd, the ad service. Each service fills its slots
// when it is created (capture a Ref, not `this`: slots outlive scene loads); an empty slot does
// nothing, so levels play without the service. Replace a slot with the direct call once its
// class is in the game.
struct LevelServices {
    using Action = std::function<void()>;

    // NewBallController2::inst(): SetBallManager(ball) and then SetBallValuse().
    LOBSHOT_STATIC(std::function<void(engine::GameObject&)>, handOverBall, nullptr)
    // NewBallController2::inst()->isXTargetHittedThebasket = false.
    LOBSHOT_STATIC(Action, clearBasketMarker, nullptr)
    // NewBallController2::isHittedTheCup() = true.
    LOBSHOT_STATIC(Action, cupHit, nullptr)
    // NewBallController2::inst()->isMatchPoint = value.
    LOBSHOT_STATIC(std::function<void(bool)>, setMatchPoint, nullptr)

    // ShootTextManager::inst(): ShowRefereePositiveWords(true), ShowPositiveWords(),
    // ShowCustumWords(RefereeFailWords_NET).
    LOBSHOT_STATIC(Action, refereePositiveWords, nullptr)
    LOBSHOT_STATIC(Action, positiveWords, nullptr)
    LOBSHOT_STATIC(Action, netWords, nullptr)
    // TostTextUI::inst()->ShowAndChangeScore(hit, total).
    LOBSHOT_STATIC(std::function<void(int, int)>, showAndChangeScore, nullptr)

    // GoalScoredManager::inst(): the clapping; CrowdRandomEmojes::inst(): a random win emoji.
    LOBSHOT_STATIC(Action, clapping, nullptr)
    LOBSHOT_STATIC(Action, winEmoji, nullptr)

    // Presentation of a counted hit: the target and its kind ("cup", "basket", "break", "can").
    LOBSHOT_STATIC(std::function<void(engine::GameObject&, const char*)>, targetHit, nullptr)

    // AdsManager::ins()->ShowRewardedAd(AddBallsBonus_WingedBall).
    LOBSHOT_STATIC(Action, wingedBallVideo, nullptr)

    // Runs a filled slot; a failure is logged under errorTag (or swallowed when it is null).
    template <class F, class... Args> static void call(const F& slot, const char* errorTag, Args&&... args) {
        if (!slot) return;
        if (errorTag) engine::guard(errorTag, [&] { slot(args...); });
        else engine::guardSilent([&] { slot(args...); });
    }
};
