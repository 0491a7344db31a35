/*
 * Carries a flicked ball from its release to its end, with the state left in the controller that
 * calls it. release gives the ball to physics, afterThrow runs afterThrowSteps and sets the timer
 * for the miss, and missed removes the ball. nextBall runs alongside as a routine and watches the
 * controller's isReady, so a controller must start it while that is true and clear it on the
 * throw. The managers are looked up when needed and skipped when absent.
 */
#include "game/shooting/FlickBall.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/BallHolderValues.h"
#include "game/core/BallManager.h"
#include "game/core/GameManager.h"
#include "game/core/LevelServices.h"
#include "game/core/Tags.h"
#include "game/presentation/CreateShadowAndFollowThis.h"
#include "game/presentation/ShadowManager.h"
#include "game/presentation/SoundManager.h"
#include "game/shooting/ShotServices.h"

using Tolvan::ZovoDade::GameManager;

void FlickBall::release(engine::Component& controller, engine::Rigidbody& body) {
    // This sets the gravity of the whole physics world, not just this ball's.
    controller.engine().system<engine::PhysicsWorld>().setGravity({0, kGravity, 0});
    // A kinematic body ignores forces, so this has to come before the controller's push.
    body.setKinematic(false);
    body.setUseGravity(true);
    if (auto* c = controller.getComponent<engine::Collider>()) c->setTrigger(false);
    // The ball supply hands out the next ball only once the one on the spot is no longer ready.
    if (auto* holder = controller.getComponent<BallHolderValues>()) holder->isReady = false;
}

void FlickBall::afterThrowSteps(engine::Component& controller) {
    if (auto sound = SoundManager::inst()) sound->PlayBallHitSound();
    if (auto game = GameManager::Instance(); game && game->ShowToturial && game->ShowToturial->activeSelf())
        game->ShowToturial->setActive(false);
    if (auto shadows = ShadowManager::inst()) {
        // Called before the push_back, so the shadow of the ball now in flight is not in the list
        // yet.
        shadows->DesrtroyAll();
        if (auto* shadow = controller.getComponent<CreateShadowAndFollowThis>(); shadow && shadow->CreatedShadow)
            shadows->shadows.push_back(shadow->CreatedShadow);
    }
}

engine::Routine FlickBall::nextBall(const bool& isReady, float nextBallDelay, float lastBallDelay) {
    if (!isReady) co_return;
    while (isReady) co_await engine::WaitSeconds{nextBallDelay};
    auto game = GameManager::Instance();
    if (!game || !game->ballManager) co_return;
    auto& balls = *game->ballManager;
    if (balls.ballCounter < 1) {
        balls.BallsTextCounter = 0;
        balls.UpdateBallCounter();
        co_await engine::WaitSeconds{lastBallDelay};
    } else {
        co_await engine::WaitSeconds{nextBallDelay};
    }
    // Looked up again, as the manager may have gone during the wait. With the supply used up,
    // SpawnBall is called all the same.
    if (auto again = GameManager::Instance(); again && again->ballManager) again->ballManager->SpawnBall();
}

void FlickBall::missed(engine::Component& controller, const char* crowdErrorTag) {
    LevelServices::call(ShotServices::loseEmoji(), crowdErrorTag);
    LevelServices::call(ShotServices::refereeFailWords(), nullptr);
    // The shadow goes first, since it is reached through the ball, and the guard lets the ball be
    // destroyed even if this step fails.
    engine::guardSilent([&] {
        if (auto* shadow = controller.getComponent<CreateShadowAndFollowThis>(); shadow && shadow->CreatedShadow)
            controller.engine().destroy(*shadow->CreatedShadow);
    });
    controller.engine().destroy(controller.gameObject());
}

void FlickBall::bounce(engine::Component& controller, const engine::Collision& collision, bool& FirstTimeBouncingSound) {
    // A ball the supply holds sounds its bounces through its holder already, by the same rule.
    if (controller.getComponent<BallHolderValues>()) return;
    // Touching something else does not use up the silent first touch.
    if (!collision.gameObject || !collision.gameObject->compareTag(Tags::Ground)) return;
    if (FirstTimeBouncingSound) {
        FirstTimeBouncingSound = false;
        return;
    }
    if (auto sound = SoundManager::inst()) sound->PlayBallBouncingSound();
}
