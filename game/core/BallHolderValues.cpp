#include "game/core/BallHolderValues.h"

void BallHolderValues::onCollisionEnter(const engine::Collision&) {}
