/*
 * Registers the shadow timer by name with Lifetime as its base.
 */
#include "game/presentation/ShadowLifeTime.h"

#include "engine/content/ComponentRegistry.h"

LOBSHOT_REGISTER(ShadowLifeTime, "ShadowLifeTime").base<Lifetime>();
