/*
 * Turns its object four degrees per update, so 60 updates a second make 240 degrees.
 */
#include "game/rewards/coinRotation.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Transform.h"

LOBSHOT_REGISTER(coinRotation, "coinRotation");

void coinRotation::update() { transform().rotate({0, 0, kDegreesPerFrame}); }
