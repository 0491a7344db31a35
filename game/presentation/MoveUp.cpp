/*
 * Scales the step by the frame's time, so the speed is in units per second at any frame rate.
 */
#include "game/presentation/MoveUp.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Clock.h"
#include "engine/core/Transform.h"

LOBSHOT_REGISTER(MoveUp, "MoveUp").field("speed", &MoveUp::speed);

void MoveUp::update() { transform().translate(transform().up() * (speed * engine::Time::deltaTime())); }
