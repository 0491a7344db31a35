/*
 * Scales the turn by the frame's time, so the default 90 degrees a second makes a full turn in
 * four seconds.
 */
#include "game/presentation/Rotate.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Clock.h"
#include "engine/core/Transform.h"

LOBSHOT_REGISTER(Rotate, "Rotate").field("rotation", &Rotate::rotation);

void Rotate::update() { transform().rotate(rotation * engine::Time::deltaTime()); }
