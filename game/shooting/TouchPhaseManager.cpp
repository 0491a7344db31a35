/*
 * Lets the first touch drag CubePlayer and, on lifting, starts whichever follower Follower() picks
 * at that moment. Where a GameManager exists this works only in its Playing state; without one the
 * touch is always taken.
 */
#include "game/shooting/TouchPhaseManager.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/core/BallHolderValues.h"
#include "game/core/BallManager.h"
#include "game/core/GameManager.h"
#include "game/shooting/Bezier.h"

using Tolvan::ZovoDade::BallManager;
using Tolvan::ZovoDade::GameManager;

LOBSHOT_REGISTER(TouchPhaseManager, "TouchPhaseManager")
    .field("CubePlayer", &TouchPhaseManager::CubePlayer)
    .field("brize", &TouchPhaseManager::brize);

void TouchPhaseManager::start() { speedmodifire = 0.01f; }

Bezier* TouchPhaseManager::Follower() const {
    // A follower set by hand wins and is not asked whether it is ready.
    if (brize) return brize.get();
    auto balls = BallManager::inst();
    if (!balls || !balls->ball) return nullptr;
    auto* holder = balls->ball->getComponent<BallHolderValues>();
    // A ball without BallHolderValues counts as ready. RouteBall clears the holder's flag when its
    // ride begins, which keeps a ball in flight from being sent again.
    if (holder && !holder->isReady) return nullptr;
    return balls->ball->getComponent<Bezier>();
}

void TouchPhaseManager::update() {
    // The end screens take the finger for their buttons.
    if (GameManager::Instance() && GameManager::gameState() != GameManager::GameState::Playing) return;
    auto& in = engine().input();
    if (in.touchCount() < 1) return;
    touch = in.getTouch(0);
    if (touch.phase == engine::TouchPhase::Moved && CubePlayer) {
        auto& t = CubePlayer->transform();
        // The movement is added to the current position without limits; a drag of 150 moves the
        // object 1.5 units.
        t.setPosition(t.position() + engine::Vec3(touch.deltaPosition.x * speedmodifire, 0, touch.deltaPosition.y * speedmodifire));
    } else if (touch.phase == engine::TouchPhase::Ended) {
        if (auto* follower = Follower()) follower->StartMoving();
    }
}
