/*
 * Turns the movement of the Bezier on the same object into a throw. The update that first sees the
 * follower moving marks the ball as thrown and riding; the one that sees it standing again hands
 * the body to FlickBall::release. Without a Bezier the ball never rides.
 */
#include "game/shooting/RouteBall.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/BallHolderValues.h"
#include "game/shooting/Bezier.h"
#include "game/shooting/FlickBall.h"

LOBSHOT_REGISTER(RouteBall, "RouteBall")
    .field("nextBallDelay", &RouteBall::nextBallDelay)
    .field("lastBallDelay", &RouteBall::lastBallDelay)
    .field("destroyBallDelay", &RouteBall::destroyBallDelay);

void RouteBall::start() { startRoutine(FlickBall::nextBall(isReady, nextBallDelay, lastBallDelay)); }

void RouteBall::update() {
    auto* route = getComponent<Bezier>();
    if (!route) return;
    if (isReady && route->Moving()) {
        isReady = false;
        riding_ = true;
        // TouchPhaseManager::Follower() reads this flag, so a ball already under way is not picked
        // again for a lifted finger.
        if (auto* holder = getComponent<BallHolderValues>()) holder->isReady = false;
        FlickBall::afterThrow(*this, destroyBallDelay);
    } else if (riding_ && !route->Moving()) {
        riding_ = false;
        if (auto* body = getComponent<engine::Rigidbody>()) FlickBall::release(*this, *body);
    }
}

void RouteBall::onTriggerEnter(engine::Collider& other) {
    // Targets and coins are triggers the ball passes through; a wall or the floor ends the ride.
    if (!riding_ || other.isTrigger()) return;
    // Only the follower is stopped here. riding_ stays set, and update() makes the release once
    // Moving() turns false, just as at the route's end.
    if (auto* route = getComponent<Bezier>()) route->Stop();
}

void RouteBall::onCollisionEnter(const engine::Collision& collision) { FlickBall::bounce(*this, collision, FirstTimeBouncingSound); }

void RouteBall::CroudMissedBallSound() { FlickBall::missed(*this, "CrowdRandomEmojes error"); }
