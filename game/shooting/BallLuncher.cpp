/*
 * Throws a ball at a target on a key press and previews the flight as a polyline. DrawPath derives
 * the apex h from the current distance, and CalculateLaunchData turns h, gravity and the two
 * positions into the launch data that both the preview and Launch use. update handles the key
 * before it redraws, so a throw uses the h left by an earlier DrawPath; with drawPath off, h stays
 * as it is.
 */
#include "game/shooting/BallLuncher.h"

#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "game/shooting/NewBallController2.h"

LOBSHOT_REGISTER(BallLuncher, "BallLuncher")
    .field("ball", &BallLuncher::ball)
    .field("target", &BallLuncher::target)
    .field("h", &BallLuncher::h)
    .field("gravity", &BallLuncher::gravity)
    .field("drawPath", &BallLuncher::drawPath)
    .field("lineRenderer", &BallLuncher::lineRenderer)
    .check([](const BallLuncher& l) -> std::string { return l.ball && l.target ? "" : "a launcher needs its ball and its target"; });

namespace {
// This launcher lobs lower than the aimed throw: 4 high at 15 away.
constexpr float kMaxApex = 4;
}  // namespace

float BallLuncher::MinMaxFormula(float val, float minA, float maxA, float new_minA, float new_maxA) {
    return NewBallController2::MinMaxFormula(val, minA, maxA, new_minA, new_maxA);
}

void BallLuncher::start() {
    // Keeps gravity off the ball until Launch turns it on.
    ball->setUseGravity(false);
    if (lineRenderer) lineRenderer->transform().setPosition(ball->position());
}

void BallLuncher::update() {
    if (engine().input().getKeyDown(engine::Key::Space)) Launch();
    if (drawPath) DrawPath();
}

BallLuncher::LaunchData BallLuncher::CalculateLaunchData() const {
    return LaunchData::between(ball->position(), target->position(), gravity, h);
}

void BallLuncher::Launch() {
    // The arc is computed for this gravity, so the world must pull with the same value; the change
    // applies to the whole physics world.
    engine().system<engine::PhysicsWorld>().setGravity({0, gravity, 0});
    ball->setUseGravity(true);
    ball->setVelocity(CalculateLaunchData().initialVelocity);
}

void BallLuncher::DrawPath() {
    const float d = glm::distance(ball->position(), target->position());
    h = MinMaxFormula(d, 0, LaunchData::kFarDistance, 0, kMaxApex);
    engine::Debug::log("dist" + std::to_string(d));
    engine::Debug::log("dist" + std::to_string(h));
    // h is already updated here, so throws follow the distance even without a line.
    if (!lineRenderer) return;
    const LaunchData arc = CalculateLaunchData();
    auto& points = lineRenderer->positions;
    points.assign(1, ball->position());
    // Samples at equal time steps: with the start point this makes 31 points, and i = 30 falls on
    // timeToTarget.
    for (int i = 1; i <= kLinePoints; ++i)
        points.push_back(
            LaunchData::pointAt(ball->position(), arc.initialVelocity, gravity, arc.timeToTarget * static_cast<float>(i) / kLinePoints));
}
