/*
 * Logs what touches the net and, when it is tagged as a ball, triggers the net words through their
 * service slot.
 */
#include "game/core/NetObjectManager.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collision.h"
#include "game/core/LevelServices.h"
#include "game/core/Tags.h"

LOBSHOT_REGISTER(NetObjectManager, "NetObjectManager");

void NetObjectManager::onCollisionEnter(const engine::Collision& collision) {
    if (!collision.gameObject) return;
    engine::Debug::log("net contact with " + collision.gameObject->name());
    if (!collision.gameObject->compareTag(Tags::Ball)) return;
    engine::Debug::log("collide with ball with net");
    // The null tag means a failure in the slot is swallowed without a log.
    LevelServices::call(LevelServices::netWords(), nullptr);
}
