/*
 * Records the world rotation at start and writes it back on every fixed step, undoing any turn
 * made in between.
 */
#include "game/presentation/DoNotRotate.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Transform.h"

LOBSHOT_REGISTER(DoNotRotate, "DoNotRotate");

void DoNotRotate::start() { rotation = transform().rotation(); }

void DoNotRotate::fixedUpdate() { transform().setRotation(rotation); }
