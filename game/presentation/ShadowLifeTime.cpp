#include "game/presentation/ShadowLifeTime.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"

LOBSHOT_REGISTER(ShadowLifeTime, "ShadowLifeTime").field("lifetime", &ShadowLifeTime::lifetime);

void ShadowLifeTime::start() { engine().destroy(gameObject(), lifetime); }
