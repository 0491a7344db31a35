/*
 * Carries an object along cubic curves, one route per Traverse routine, setting the position
 * itself each frame. tParm, BallPosition and stopped_ are shared by all running traversals;
 * traversals_ counts them, so the body is released only when the last one ends. Each finished ride
 * advances routToGo and resets tParm for the next.
 */
#include "game/shooting/Bezier.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/shooting/Route.h"
#include "game/shooting/SwipeDetector.h"

LOBSHOT_REGISTER(Bezier, "Bezier")
    .field("routs", &Bezier::routs)
    .field("speedModifire", &Bezier::speedModifire)
    .check([](const Bezier& b) -> std::string {
        for (const auto& r : b.routs)
            if (r && r->childCount() < Route::kPoints) return "routs: " + r->gameObject().name() + " has fewer than four control points";
        return "";
    });

engine::Vec3 Bezier::PointAt(const std::array<engine::Vec3, 4>& p, float t) {
    // The four weights sum to 1: at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
    const float u = 1 - t;
    return u * u * u * p[0] + 3 * u * u * t * p[1] + 3 * u * t * t * p[2] + t * t * t * p[3];
}

std::array<engine::Vec3, 4> Bezier::PointsOf(const engine::Transform& route) {
    std::array<engine::Vec3, 4> p{};
    for (int i = 0; i < 4; ++i) p[i] = i < route.childCount() ? route.child(i)->position() : route.position();
    return p;
}

void Bezier::start() {
    SwipeDetector::OnSwipe().AddListener(*this, [this](const SwipeData& s) { OnSwipe(s); });
    routToGo = 0;
    tParm = 0;
    speedModifire = 0.5f;
    // A ball made from a template cannot name the level's route: it takes the one the level has.
    if (routs.empty())
        if (auto r = Route::inst()) routs.push_back(engine::Ref<engine::Transform>(&r->transform()));
}

void Bezier::StartMoving() {
    if (routs.empty()) return;
    startRoutine(Traverse());
}

void Bezier::Stop() { stopped_ = true; }

engine::Routine Bezier::Traverse() {
    ++traversals_;
    stopped_ = false;
    const auto& route = routs.at(static_cast<std::size_t>(routToGo) % routs.size());
    // An empty route reference gives four equal points, and as the weights sum to 1 the object
    // then stays at BallPosition.
    const auto p = route ? PointsOf(*route) : std::array<engine::Vec3, 4>{BallPosition, BallPosition, BallPosition, BallPosition};
    while (tParm < 1 && !stopped_) {
        // At a speedModifire of 0.5 a full route takes about two seconds, whatever the frame rate.
        tParm += engine::Time::deltaTime() * speedModifire;
        BallPosition = PointAt(p, tParm);
        transform().setPosition(BallPosition);
        co_await engine::EndOfFrame{};
    }
    if (--traversals_ == 0) LetGo();
    // Wraps round: with two routes the order is 0, 1, 0.
    routToGo = (routToGo + 1) % static_cast<int>(routs.size());
    tParm = 0;
}

void Bezier::LetGo() {
    auto* body = getComponent<engine::Rigidbody>();
    if (!body) return;
    body->setKinematic(false);
    body->setUseGravity(true);
    body->setVelocity(engine::Vec3(0));
}
