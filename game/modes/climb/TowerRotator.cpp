/*
 * Turns the tower by the sideways distance the pointer moved since the last frame, as long as the
 * button is held and the climb is not over.
 */
#include "game/modes/climb/TowerRotator.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "game/modes/climb/EGGGameManager.h"

LOBSHOT_REGISTER(TowerRotator, "TowerRotator")
    .field("tower", &TowerRotator::tower)
    .field("degreesPerPixel", &TowerRotator::degreesPerPixel);

void TowerRotator::awake() {
    if (!tower) tower = &transform();
}

void TowerRotator::update() {
    const auto& in = engine().input();
    const bool over = EGGGameManager::inst() && EGGGameManager::inst()->gameOver;
    // Dropping held_ makes the next press only record its position, so the tower does not jump by
    // the distance between two drags.
    if (!in.getMouseButton(0) || over) {
        held_ = false;
        return;
    }
    const engine::Vec2 at = in.mousePosition();
    if (held_ && tower) {
        // The near side follows the finger: a drag to the right turns the front to the right.
        const engine::Vec3 e = tower->localEulerAngles();
        // With 0.3 degrees per pixel, 100 pixels to the right turn the tower by -30 degrees.
        tower->setLocalEulerAngles(engine::Vec3(e.x, e.y - (at.x - last_.x) * degreesPerPixel, e.z));
    }
    held_ = true;
    last_ = at;
}
