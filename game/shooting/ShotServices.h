#pragma once
#include <functional>

#include "engine/core/Engine.h"
#include "game/core/LevelServices.h"

// Calls the shot controllers make into services of later parts of the game (the crowd, the shot
// words). Same rules as LevelServices: a service fills its slot when it is created, an empty slot
// does nothing, and LevelServices::call runs a slot under its error tag.
struct ShotServices {
    // CrowdRandomEmojes::inst()->ShowRandomLoseEmoji(); empty while there is no crowd.
    LOBSHOT_STATIC(LevelServices::Action, loseEmoji, nullptr)
    // ShootTextManager::inst()->ShowRefereeFailWords().
    LOBSHOT_STATIC(LevelServices::Action, refereeFailWords, nullptr)
};
