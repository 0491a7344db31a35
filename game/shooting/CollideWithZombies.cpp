/*
 * Registers the marker component under its name, so content can attach it.
 */
#include "game/shooting/CollideWithZombies.h"

#include "engine/content/ComponentRegistry.h"

LOBSHOT_REGISTER(CollideWithZombies, "CollideWithZombies");
