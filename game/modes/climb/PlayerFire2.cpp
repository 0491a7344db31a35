/*
 * Registers the component by name with its two settings, without behaviour.
 */
#include "game/modes/climb/PlayerFire2.h"

#include "engine/content/ComponentRegistry.h"

LOBSHOT_REGISTER(PlayerFire2, "PlayerFire2").field("fireStrength", &PlayerFire2::fireStrength).field("nextColor", &PlayerFire2::nextColor);
