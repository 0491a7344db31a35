#include "game/shooting/FlickBallSupply.h"

#include "engine/content/ComponentRegistry.h"
#include "game/core/BallManager.h"
#include "game/shooting/NewBallController2.h"

LOBSHOT_REGISTER(FlickBallSupply, "FlickBallSupply")
    .field("ballPrefab", &FlickBallSupply::ballPrefab)
    .check([](const FlickBallSupply& s) -> std::string { return s.ballPrefab ? "" : "ballPrefab: a flick level needs its ball template"; });

void FlickBallSupply::awake() {
    // The level is built before the supply starts, so its first ball is already a flick ball.
    if (auto balls = Tolvan::ZovoDade::BallManager::inst()) balls->ballPrefab = ballPrefab;
    if (auto aimed = NewBallController2::inst()) aimed->StandAside();
}
