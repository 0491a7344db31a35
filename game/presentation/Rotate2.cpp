/*
 * Adds to its own copy of the angles and writes all three back each frame, so turns made elsewhere
 * after start are overwritten.
 */
#include "game/presentation/Rotate2.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Clock.h"
#include "engine/core/Transform.h"

LOBSHOT_REGISTER(Rotate2, "Rotate2");

void Rotate2::start() { angle = transform().eulerAngles(); }

void Rotate2::update() {
    angle.y += kDegreesPerSecond * engine::Time::deltaTime();
    transform().setEulerAngles(angle);
}
