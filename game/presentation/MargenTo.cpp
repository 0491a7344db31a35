/*
 * Sets its position once, on awake, adding the offsets along the world's axes, so the target's
 * rotation does not turn them and its later moves are not followed.
 */
#include "game/presentation/MargenTo.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"

LOBSHOT_REGISTER(MargenTo, "MargenTo")
    .field("Target", &MargenTo::Target)
    .field("FromLeft_Right", &MargenTo::FromLeft_Right)
    .field("FromUp_Down", &MargenTo::FromUp_Down)
    .field("FromFront_Back", &MargenTo::FromFront_Back);

void MargenTo::awake() {
    if (!Target) return;
    transform().setPosition(Target->transform().position() + engine::Vec3(FromLeft_Right, FromUp_Down, FromFront_Back));
}
