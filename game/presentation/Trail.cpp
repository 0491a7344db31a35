/*
 * A press shows the child and starts following the pointer, and a release hides it and stops. The
 * camera and the child are looked up once in awake.
 */
#include "game/presentation/Trail.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace Tolvan::ZovoDade {

LOBSHOT_REGISTER(Trail, "Tolvan.ZovoDade.Trail").field("distance", &Trail::distance);

void Trail::awake() {
    cam = engine::Camera::main();
    if (auto* r = transform().find("Renderer")) trail = &r->gameObject();
}

void Trail::update() {
    const auto& input = engine().input();
    if (input.getMouseButtonDown(0)) {
        if (trail) trail->setActive(true);
        isMoving = true;
    }
    if (input.getMouseButtonUp(0)) {
        if (trail) trail->setActive(false);
        isMoving = false;
    }
    // Coming after both button checks, this lets the streak move in the same update as the press;
    // without a camera it stays put.
    if (!isMoving || !cam) return;
    const engine::Vec2 at = input.mousePosition();
    transform().setPosition(cam->screenToWorldPoint({at.x, at.y, distance}));
}

}  // namespace Tolvan::ZovoDade
