/*
 * Plays the bounce sound when the ball hits an object tagged Ground; other contacts, or a scene
 * without a SoundManager, make no sound here.
 */
#include "game/shooting/MachineBallManager.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "game/core/Tags.h"
#include "game/presentation/SoundManager.h"

LOBSHOT_REGISTER(MachineBallManager, "MachineBallManager");

void MachineBallManager::onCollisionEnter(const engine::Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->compareTag(Tags::Ground)) return;
    if (auto sound = SoundManager::inst()) sound->PlayBallBouncingSound();
}
