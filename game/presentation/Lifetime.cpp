/*
 * Schedules the object's destruction once, from start, with `lifetime` as the delay in seconds.
 */
#include "game/presentation/Lifetime.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"

LOBSHOT_REGISTER(Lifetime, "Lifetime").field("lifetime", &Lifetime::lifetime);

void Lifetime::start() { engine().destroy(gameObject(), lifetime); }
