/*
 * Answers a ball's collisions: touching the ground plays the bounce sound through SoundManager,
 * except the first time, and touching an object tagged RingJumber only writes a log line.
 */
#include "game/core/BallHolderValues.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/physics/Collision.h"
#include "game/core/Tags.h"
#include "game/presentation/SoundManager.h"

LOBSHOT_REGISTER(BallHolderValues, "BallHolderValues").field("isReady", &BallHolderValues::isReady);

void BallHolderValues::onCollisionEnter(const engine::Collision& collision) {
    // The reference below needs an object to bind to, so a collision without one is dropped first.
    if (!collision.gameObject) return;
    const auto& other = *collision.gameObject;
    if (other.compareTag(Tags::Ground)) {
        // The first touch of the ground is the ball settling, not a bounce.
        if (FirstTimeBouncingSound) {
            FirstTimeBouncingSound = false;
        } else if (auto sound = SoundManager::inst()) {
            sound->PlayBallBouncingSound();
        }
    }
    if (other.compareTag(Tags::RingJumber)) engine::Debug::log("JumpToTarget RingJumber RingJumber");
}
