/*
 * Plays route levels by dragging the route's handle to a place that gives the ball a clear way.
 * frame runs a cycle: Waiting picks a spot for a fresh ball and puts the finger down, Dragging
 * moves it to the goal and lets go, and Riding waits for the ride to end and the next ball to be
 * ready. handleSpot does the search by testing a grid of handle places against the physics world.
 * misses_ links the rounds: it grows when a ride leaves the cup count unchanged and sends the next
 * search elsewhere.
 */
#include "app/host/RoutePlayer.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/core/BallManager.h"
#include "game/core/GameManager.h"
#include "game/shooting/Bezier.h"
#include "game/shooting/Route.h"
#include "game/shooting/RouteBall.h"
#include "game/shooting/RouteHandle.h"
#include "game/shooting/TouchPhaseManager.h"

namespace host {

using engine::Vec2;
using engine::Vec3;
using Tolvan::ZovoDade::BallManager;
using Tolvan::ZovoDade::GameManager;

namespace {

// Where the finger goes down: the middle of the screen, clear of the banner and the buttons.
constexpr Vec2 kFingerStart(540, 700);
constexpr float kBallRadius = 0.22f;

bool wayClear(engine::Engine& e, const std::array<Vec3, 4>& p, const engine::GameObject* ball) {
    auto& world = e.system<engine::PhysicsWorld>();
    // Starts at 2/60 of the way, so whatever touches the ball at its starting place does not block
    // the route.
    for (int i = 2; i <= 60; ++i) {
        const Vec3 at = Bezier::PointAt(p, static_cast<float>(i) / 60.0f);
        for (auto* hit : world.overlapSphere(at, kBallRadius, false))
            if (&hit->gameObject() != ball) return false;
    }
    return true;
}

}  // namespace

bool RoutePlayer::plays(engine::Engine& e) { return e.findObjectOfType<TouchPhaseManager>() != nullptr; }

std::optional<Vec3> RoutePlayer::handleSpot(engine::Engine& e, Route& route, const Vec3& handle, int skip) {
    auto p = route.Points();
    const Vec3 straight = (p[0] + p[3]) * 0.5f;
    const auto* ball = BallManager::inst() && BallManager::inst()->ball ? BallManager::inst()->ball.get() : nullptr;
    std::vector<Vec3> clear;
    // The grid has 29 by 15 places, x from -3.5 to 3.5 and z from 0 to 7, at the handle's own
    // height.
    for (float x = -3.5f; x <= 3.51f; x += 0.25f)
        for (float z = 0; z <= 7.01f; z += 0.5f) {
            const Vec3 m(x, handle.y, z);
            // Both inner control points take the same value, worked out from the handle place, so
            // each candidate is tested on the curve it would give.
            p[1] = p[2] = RouteHandle::ControlFor(p[0], m, p[3]);
            if (wayClear(e, p, ball)) clear.push_back(m);
        }
    if (clear.empty()) return std::nullopt;
    const Vec2 from(straight.x, straight.z);
    std::sort(clear.begin(), clear.end(),
              [&](const Vec3& a, const Vec3& b) { return glm::distance(Vec2(a.x, a.z), from) < glm::distance(Vec2(b.x, b.z), from); });
    // A miss moves on to a way farther out, not its neighbour.
    return clear[static_cast<std::size_t>(skip * 3) % clear.size()];
}

bool RoutePlayer::frame(engine::Engine& e, double now) {
    auto& in = e.input();
    auto balls = BallManager::inst();
    auto* touch = e.findObjectOfType<TouchPhaseManager>();
    auto route = Route::inst();
    if (!balls || !touch || !route || !touch->CubePlayer) return false;
    engine::GameObject* ball = balls->ball.get();
    auto* rider = ball ? ball->getComponent<RouteBall>() : nullptr;
    const bool ready = rider && rider->isReady && !ball->destroyPending();

    switch (phase_) {
        case Phase::Riding: {
            // The next ball may come while the last one still rides: let that one finish and drop first.
            auto* last = ball_ ? ball_->getComponent<RouteBall>() : nullptr;
            if (last && last->Riding()) return false;
            // Notes the first frame the ball is seen no longer riding; the one second for it to
            // drop counts from here.
            if (last && rideEnd_ < 0) rideEnd_ = now;
            if (last && now - rideEnd_ < 1.0) return false;
            if (!ready || ball == ball_.get()) return false;
            // Compared only once the next ball is ready, when the last one has had time to score:
            // 3 cups before and 3 now is a miss, 2 now is not.
            if (GameManager::Instance() && GameManager::Instance()->CupsLeft() >= cupsBefore_) ++misses_;
            phase_ = Phase::Waiting;
            return false;
        }
        case Phase::Waiting: {
            // Nothing left to hit: the win is on its way.
            if (!ready || (GameManager::Instance() && GameManager::Instance()->CupsLeft() <= 0)) return false;
            // A new ball restarts the half second of settling before the finger goes down.
            if (ball != ball_.get()) ball_ = ball, since_ = now;
            if (now - since_ < 0.5) return false;
            const Vec3 handle = touch->CubePlayer->transform().position();
            const auto spot = handleSpot(e, *route, handle, misses_);
            if (!spot) return false;
            finger_ = kFingerStart;
            // Turns the handle's way in the world into finger travel, screen y standing for world
            // z. With a speedmodifire of 0.01, a move of 2 units takes 200 on the screen.
            goal_ = finger_ + Vec2(spot->x - handle.x, spot->z - handle.z) / touch->speedmodifire;
            in.pointerDown(finger_);
            phase_ = Phase::Dragging;
            return false;
        }
        case Phase::Dragging: {
            const Vec2 left = goal_ - finger_;
            if (glm::length(left) > 0.01f) {
                // The last step is whatever is left, so the finger does not overshoot: 100 goes as
                // 40, 40, 20, and the release comes a frame later.
                finger_ += glm::length(left) > kStepPixels ? glm::normalize(left) * kStepPixels : left;
                in.pointerMove(finger_);
                return false;
            }
            in.pointerUp(finger_);
            cupsBefore_ = GameManager::Instance() ? GameManager::Instance()->CupsLeft() : 0;
            phase_ = Phase::Riding;
            rideEnd_ = -1;
            return true;
        }
    }
    return false;
}

}  // namespace host
