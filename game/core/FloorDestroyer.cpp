/*
 * Schedules an object for removal when it enters or leaves the trigger, provided its tag contains
 * the ball tag; the substring test also covers longer tags built on it.
 */
#include "game/core/FloorDestroyer.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "game/core/Tags.h"

LOBSHOT_REGISTER(FloorDestroyer, "FloorDestroyer");

void FloorDestroyer::Remove(engine::Collider& other) {
    if (Tags::contains(other.gameObject().tag(), Tags::Ball)) engine().destroy(other.gameObject(), 2.0f);
}

void FloorDestroyer::onTriggerEnter(engine::Collider& other) { Remove(other); }

void FloorDestroyer::onTriggerExit(engine::Collider& other) { Remove(other); }
