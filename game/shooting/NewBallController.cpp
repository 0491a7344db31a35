/*
 * Throws the ball it sits on by a touch flick. update records where the touch begins and ends as
 * world points at the ball's depth, and Release turns the two into one physics impulse. Touches
 * are read only while the game is Playing and isReady is set; Release clears isReady once a flick
 * is accepted. The start point of the flick also anchors the guide line drawn in the first levels.
 * FlickBall handles the wait for the next ball, the bounce and the steps after a throw.
 */
#include "game/shooting/NewBallController.h"

#include <algorithm>
#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/store/Store.h"
#include "game/core/GameManager.h"
#include "game/core/SavedKeys.h"
#include "game/shooting/FlickBall.h"

using Tolvan::ZovoDade::GameManager;

LOBSHOT_REGISTER(NewBallController, "NewBallController")
    .field("maxMagnitude", &NewBallController::maxMagnitude)
    .field("nextBallDelay", &NewBallController::nextBallDelay)
    .field("lastBallDelay", &NewBallController::lastBallDelay)
    .field("destroyBallDelay", &NewBallController::destroyBallDelay)
    .field("sensitivity", &NewBallController::sensitivity)
    .field("angleY", &NewBallController::angleY)
    .field("lineVisuale", &NewBallController::lineVisuale)
    .field("segments", &NewBallController::segments)
    .field("forceX", &NewBallController::forceX)
    .field("forceY", &NewBallController::forceY)
    .field("forceZ", &NewBallController::forceZ)
    .field("drowX", &NewBallController::drowX)
    .field("drowY", &NewBallController::drowY)
    .field("drowZ", &NewBallController::drowZ)
    .field("HighestMagnitudeValue", &NewBallController::HighestMagnitudeValue);

namespace {
std::string text(const engine::Vec3& v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}
}  // namespace

void NewBallController::start() {
    mainCamera = engine::Camera::main();
    ballRg = getComponent<engine::Rigidbody>();
    if (lineVisuale) lineVisuale->setPositionCount(segments);
    startRoutine(FlickBall::nextBall(isReady, nextBallDelay, lastBallDelay));
}

// Without a camera every screen point gives the ball's own position, so the flick of a resting
// ball has length 0 and Release drops it.
engine::Vec3 NewBallController::WorldPointAtBall(const engine::Vec2& screen) const {
    if (!mainCamera) return transform().position();
    const float depth = transform().position().z - mainCamera->transform().position().z;
    return mainCamera->screenToWorldPoint({screen, depth});
}

void NewBallController::update() {
    if (GameManager::gameState() != GameManager::GameState::Playing || !isReady) return;
    auto& in = engine().input();
    if (in.touchCount() < 1) return;
    touch = in.getTouch(0);
    if (touch.phase == engine::TouchPhase::Began) {
        startPos = WorldPointAtBall(touch.position);
        if (lineVisuale) lineVisuale->gameObject().setActive(true);
    } else if (touch.phase == engine::TouchPhase::Ended) {
        endPos = WorldPointAtBall(touch.position);
        Release();
    }
    // Reached only with a touch on the screen. A level counter not yet saved reads as 1, so the
    // guide line is drawn.
    if (engine().store().getInt(SavedKeys::GlobalLevelCounter, 1) <= kGuideLineLevels) DrawGuideLine();
}

// Turns an upward flick into a forward throw by copying y into z before normalising; the upward
// push depends on the strength alone, not on the direction. With the default fields a flick of (0,
// 1, 0) has strength 1 / (2 - 0.33), about 0.6, and direction (0, 0.71, 0.71), which gives an
// impulse of about (0, 2.25, 1.48). sensitivity must stay below 2 for the strength to be positive.
std::optional<engine::Vec3> NewBallController::Impulse(const engine::Vec3& from, const engine::Vec3& to) const {
    engine::Vec3 d = to - from;
    const float length = glm::length(d);
    if (length < kShortestFlick || length > HighestMagnitudeValue) return std::nullopt;
    const float strength = std::min(length / (2 - sensitivity), maxMagnitude);
    d.z = d.y;
    const engine::Vec3 n = glm::normalize(d);
    return engine::Vec3(strength * n.x * forceX, strength * angleY * forceY, strength * n.z * forceZ);
}

void NewBallController::Release() {
    const float length = glm::distance(endPos, startPos);
    engine::Debug::log("magnitude" + std::to_string(length));
    if (length < kShortestFlick) return;
    engine::Debug::log("startPos" + text(startPos));
    engine::Debug::log("endPos" + text(endPos));
    if (startPos == endPos) return;
    const auto push = Impulse(startPos, endPos);
    if (lineVisuale) lineVisuale->gameObject().setActive(false);
    // A flick too long to throw leaves the ball where it is, ready for the next try: the steps
    // after a throw would take away a ball that was never thrown, and with it the next one.
    if (!push) return;
    isReady = false;
    if (ballRg) {
        FlickBall::release(*this, *ballRg);
        ballRg->addForce(*push, engine::ForceMode::Impulse);
    }
    FlickBall::afterThrow(*this, destroyBallDelay);
}

// The curve comes from the drow factors, not from Impulse, so changing the force fields does not
// move it. g is a positive length and is therefore subtracted. The first point is the ball, and t
// stops short of 1: with 15 segments it runs from 0 to 14/15. The number of points matches the
// count set in start.
std::vector<engine::Vec3> NewBallController::GuidePoints(const engine::Vec3& pointer) const {
    engine::Vec3 f = pointer - startPos;
    f.z = glm::length(f);
    const float g = glm::length(engine().system<engine::PhysicsWorld>().gravity());
    const engine::Vec3 origin = ballRg ? ballRg->position() : transform().position();
    std::vector<engine::Vec3> points;
    for (int i = 0; i < segments; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(segments);
        points.push_back(origin + engine::Vec3(drowX * f.x * t, drowY * f.y * t - 0.5f * g * t * t, drowZ * f.z * t));
    }
    return points;
}

void NewBallController::DrawGuideLine() {
    if (!lineVisuale) return;
    lineVisuale->setPositions(GuidePoints(WorldPointAtBall(engine().input().mousePosition())));
}

void NewBallController::onCollisionEnter(const engine::Collision& collision) {
    FlickBall::bounce(*this, collision, FirstTimeBouncingSound);
}

void NewBallController::CroudMissedBallSound() { FlickBall::missed(*this, "CrowdRandomEmojes error"); }
