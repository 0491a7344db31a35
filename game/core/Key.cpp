#include "game/core/Key.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"

LOBSHOT_REGISTER(Key, "Key").field("SpeedOfMove", &Key::SpeedOfMove).field("lifeTime", &Key::lifeTime);

void Key::startMoving(bool ismoving, engine::GameObject& target, float keyPaddingDown) {
    isMoving = ismoving;
    parentTarget = target;
    padding = keyPaddingDown;
}

void Key::update() {
    // A basket that is gone (a plain cup) leaves the key where it was.
    if (!isMoving || !parentTarget) return;
    transform().setPosition(parentTarget->transform().position() + engine::Vec3(0, padding, 0));
}
