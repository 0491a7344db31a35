/*
 * Turns a swipe over the screen into one push on the ball that carries the component. update notes
 * the press, and on release Flick asks Push for a force, frees the body through FlickBall and
 * applies it. isReady links the two halves: clearing it blocks further flicks and lets the routine
 * begun in start go on to the next ball.
 */
#include "game/shooting/Controller.h"

#include <algorithm>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameManager.h"
#include "game/shooting/FlickBall.h"

namespace Tolvan::ZovoDade {

LOBSHOT_REGISTER(Controller, "Tolvan.ZovoDade.Controller")
    .field("angleY", &Controller::angleY)
    .field("maxMagnitude", &Controller::maxMagnitude)
    .field("minMagnitude", &Controller::minMagnitude)
    .field("nextBallDelay", &Controller::nextBallDelay)
    .field("lastBallDelay", &Controller::lastBallDelay)
    .field("destroyBallDelay", &Controller::destroyBallDelay)
    .field("sensitivity", &Controller::sensitivity);

void Controller::awake() { rb = getComponent<engine::Rigidbody>(); }

// isReady goes in by reference: the routine polls the live member, and a copy would not show it
// the throw.
void Controller::start() { startRoutine(FlickBall::nextBall(isReady, nextBallDelay, lastBallDelay)); }

void Controller::update() {
    if (!isReady || GameManager::gameState() != GameManager::GameState::Playing) return;
    auto& in = engine().input();
    if (in.getMouseButtonDown(0)) startTouchPos = engine::Vec3(in.mousePosition(), 0);
    // A press and release within the same frame throws nothing.
    if (in.getMouseButtonUp(0) && !in.getMouseButtonDown(0)) Flick(in.mousePosition());
}

std::optional<engine::Vec3> Controller::Push(const engine::Vec2& start, const engine::Vec2& end) const {
    const engine::Vec2 flick = end - start;
    const float length = glm::length(flick);
    if (length < minMagnitude) return std::nullopt;
    // The screen's vertical becomes depth; the rise is a fixed share of the strength.
    const engine::Vec3 n = glm::normalize(engine::Vec3(flick.x, flick.y, flick.y));
    // With the defaults a 300 pixel flick straight up gives 300 / 1.75, about 171, and so a push
    // of about (0, 257, 121); from 875 pixels on, the strength stays at 500.
    const float strength = std::min(length / (2 - sensitivity), maxMagnitude);
    return engine::Vec3(strength * n.x, strength * angleY, strength * n.z);
}

void Controller::Flick(const engine::Vec2& end) {
    force = engine::Vec3(end, 0) - startTouchPos;
    const auto push = Push(engine::Vec2(startTouchPos), end);
    if (!push) return;
    // Cleared after the length check, so too short a flick leaves the ball ready for another try.
    isReady = false;
    force = *push;
    OnJump().Invoke(transform());
    if (rb) {
        FlickBall::release(*this, *rb);
        rb->addForce(force);
    }
    FlickBall::afterThrow(*this, destroyBallDelay);
}

void Controller::onCollisionEnter(const engine::Collision& collision) { FlickBall::bounce(*this, collision, FirstTimeBouncingSound); }

void Controller::CroudMissedBallSound() { FlickBall::missed(*this, "CrowdRandomEmojes"); }

}  // namespace Tolvan::ZovoDade
