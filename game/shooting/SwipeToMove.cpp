/*
 * Shifts CubePlayer in x and z by the first touch's movement, and puts it back where it stood at
 * start when the finger lifts or a movement finds it out of bounds. Moving shows the line and
 * lifting hides it.
 */
#include "game/shooting/SwipeToMove.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"

LOBSHOT_REGISTER(SwipeToMove, "SwipeToMove")
    .field("CubePlayer", &SwipeToMove::CubePlayer)
    .field("lineRenderer", &SwipeToMove::lineRenderer)
    .check([](const SwipeToMove& s) -> std::string { return s.CubePlayer ? "" : "CubePlayer: nothing to slide"; });

void SwipeToMove::start() {
    // A finger movement of 100 becomes 1 unit in the world.
    speedmodifire = 0.01f;
    PlayerStartPosition = CubePlayer->position();
}

void SwipeToMove::update() {
    auto& in = engine().input();
    if (in.touchCount() < 1) return;
    touch = in.getTouch(0);
    auto& cube = *CubePlayer;
    if (touch.phase == engine::TouchPhase::Ended) {
        if (lineRenderer) lineRenderer->setEnabled(false);
        cube.setPosition(PlayerStartPosition);
        return;
    }
    if (touch.phase != engine::TouchPhase::Moved) return;
    if (lineRenderer) lineRenderer->setEnabled(true);
    // The bounds are those of where the object was before this movement.
    const engine::Vec3 p = cube.position();
    // One step may therefore end outside: from x = 5.9 a movement of 50 leads to 6.4, and only the
    // next movement sends the object back to its start.
    if (p.x < -kSideLimit || p.x > kSideLimit || p.z > kDepthLimit) {
        cube.setPosition(PlayerStartPosition);
        return;
    }
    cube.setPosition(p + engine::Vec3(touch.deltaPosition.x * speedmodifire, 0, touch.deltaPosition.y * speedmodifire));
}
