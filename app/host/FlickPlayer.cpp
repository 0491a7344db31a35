/*
 * Plays by sending pointer input and reading the result back from the scene. Each call of frame
 * moves a cycle on: Waiting picks a cup and works out a swipe, Swiping sends it over several
 * frames, and Flying watches the ball until another one is ready. The swipe comes from a numeric
 * search over a Launch function, which turns a drag into a start velocity. After a flight, judge
 * turns the miss into a correction stored per level and cup, and the next aim at that cup adds it.
 */
#include "app/host/FlickPlayer.h"

#include <cmath>

#include "app/host/Ballistics.h"
#include "app/host/TargetSpot.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/BallHolderValues.h"
#include "game/core/BallManager.h"
#include "game/core/Cup.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/shooting/Controller.h"
#include "game/shooting/FlickBall.h"
#include "game/shooting/FlickBallSupply.h"
#include "game/shooting/LaunchData.h"
#include "game/shooting/NewBallController.h"

namespace host {

using engine::Vec2;
using engine::Vec3;
using Tolvan::ZovoDade::BallManager;
using Tolvan::ZovoDade::Controller;
using Tolvan::ZovoDade::Cup;
using Tolvan::ZovoDade::GameManager;

namespace {

// Where the throw comes down through height y, on its way down.
std::optional<Vec2> landing(const Vec3& from, const Vec3& v, float y, float gravity) {
    const auto t = LaunchData::timeDownTo(from, v, gravity, y);
    if (!t) return std::nullopt;
    return Ballistics::flat(LaunchData::pointAt(from, v, gravity, *t));
}

Vec2 flat(const Vec3& v) { return Ballistics::flat(v); }

// Positive when b points to the left of a, seen with x right and y up: a = (0, 1) and b = (-1, 0)
// give 1. swipeFor uses only the sign.
float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Where the finger starts: low in the middle, clear of the banner and the ball counter.
constexpr Vec2 kStart(540, 420);

}  // namespace

bool FlickPlayer::plays(engine::Engine& e) { return e.findObjectOfType<FlickBallSupply>() != nullptr; }

// The returned function holds a plain pointer to the ball's controller, so it must not be kept
// after the ball is gone; frame uses it within one call.
std::optional<FlickPlayer::Launch> FlickPlayer::launchOf(engine::GameObject& ball) {
    auto* body = ball.getComponent<engine::Rigidbody>();
    if (!body) return std::nullopt;
    const float mass = body->mass();
    if (auto* c = ball.getComponent<Controller>()) {
        // A force of 100 on a mass of 2 over a step of 0.02 s gives a speed of 1.
        const float dt = ball.engine().clock().fixedDeltaTime;
        // A plain force, pushed once: it acts for one physics step.
        return Launch([c, mass, dt](Vec2 start, Vec2 drag) -> std::optional<Vec3> {
            auto push = c->Push(start, start + drag);
            if (!push) return std::nullopt;
            return *push / mass * dt;
        });
    }
    if (auto* c = ball.getComponent<NewBallController>()) {
        return Launch([c, mass](Vec2 start, Vec2 drag) -> std::optional<Vec3> {
            auto impulse = c->Impulse(c->WorldPointAtBall(start), c->WorldPointAtBall(start + drag));
            if (!impulse) return std::nullopt;
            // An impulse changes the velocity at once, so the step time plays no part here.
            return *impulse / mass;
        });
    }
    return std::nullopt;
}

// Solves the angle first and the length second, which works because the angle alone settles the
// direction of the throw.
std::optional<Vec2> FlickPlayer::swipeFor(const Launch& launch, Vec2 start, const Vec3& from, const Vec3& target, float gravity,
                                          float longest) {
    const Vec2 toward = flat(target) - flat(from);
    // A target straight above or below gives no direction to turn to, and the division by distance
    // further down would fail.
    if (glm::length(toward) < 1e-3f) return std::nullopt;
    auto swipe = [](float angle, float length) { return Vec2(std::sin(angle), std::cos(angle)) * length; };
    // The side a swipe at this angle throws to, against the target's: a throw's direction turns
    // with the swipe's, whatever its length.
    const float probe = longest * 0.6f;
    auto side = [&](float angle) -> std::optional<float> {
        auto v = launch(start, swipe(angle, probe));
        if (!v) return std::nullopt;
        return cross(toward, flat(*v));
    };
    // Angles are in radians from straight up the screen, so the search covers about 74 degrees to
    // either side.
    float lo = -1.3f, hi = 1.3f;
    auto sideLo = side(lo), sideHi = side(hi);
    // Halving needs one end on each side of the target; with both on the same side there is no
    // crossing to close in on.
    if (!sideLo || !sideHi || (*sideLo > 0) == (*sideHi > 0)) return std::nullopt;
    for (int i = 0; i < 40; ++i) {
        const float mid = (lo + hi) / 2;
        auto s = side(mid);
        if (!s) return std::nullopt;
        // lo stays on the side it began on and hi on the other, so the wanted angle remains
        // between them.
        if ((*s > 0) == (*sideLo > 0)) {
            lo = mid;
        } else {
            hi = mid;
        }
    }
    const float angle = (lo + hi) / 2;
    // Then as long as it takes to come down on the target.
    const float distance = glm::length(toward);
    auto reach = [&](float length) -> std::optional<float> {
        auto v = launch(start, swipe(angle, length));
        if (!v) return std::nullopt;
        auto down = landing(from, *v, target.y, gravity);
        if (!down) return std::nullopt;
        // Measures along the line to the target, so a landing short of it gives less than distance
        // and one behind the ball gives a negative number.
        return glm::dot(*down - flat(from), toward / distance);
    };
    const auto length = Ballistics::shortestReaching(reach, distance, 0, longest, 40);
    if (!length) return std::nullopt;
    return swipe(angle, *length);
}

// Distance is taken on the ground, ignoring height. On a tie the cup found first stays; null means
// no cup is left to aim at.
Cup* FlickPlayer::chooseTarget(engine::Engine& e, const Vec3& from) const {
    Cup* best = nullptr;
    float nearest = 1e9f;
    for (auto* cup : e.findObjectsOfType<Cup>()) {
        if (cup->counted() || cup->gameObject().destroyPending() || !cup->isActiveAndEnabled()) continue;
        const float d = glm::distance(flat(cup->transform().position()), flat(from));
        if (d < nearest) nearest = d, best = cup;
    }
    return best;
}

void FlickPlayer::judge() {
    // A cup that was counted or is going away needs no correction, and a ball that never came down
    // through the spot's height gives no miss to measure.
    if (!target_ || target_->counted() || target_->gameObject().destroyPending() || !crossing_) return;
    // Aim off by what the ball missed by, a little less to settle rather than swing.
    Vec2& c = corrections_[targetKey_];
    // The miss is measured from the uncorrected spot, so corrections add up over throws: landing
    // 0.5 too far in x shifts the aim by -0.4.
    c -= (*crossing_ - flat(spot_)) * 0.8f;
    // Keeps the correction within 1.5 units, so a stray bounce cannot drag the aim far off: (3, 0)
    // becomes (1.5, 0).
    if (glm::length(c) > 1.5f) c *= 1.5f / glm::length(c);
}

bool FlickPlayer::frame(engine::Engine& e, double now) {
    auto& in = e.input();
    auto balls = BallManager::inst();
    engine::GameObject* ball = balls ? balls->ball.get() : nullptr;
    auto* holder = ball ? ball->getComponent<BallHolderValues>() : nullptr;
    const bool ready = holder && holder->isReady && !ball->destroyPending();

    if (phase_ == Phase::Flying) {
        if (auto* flying = ball_.get()) {
            const Vec3 p = flying->transform().position();
            // Takes the first downward pass alone; later bounces through the same height leave it
            // as it is.
            if (!crossing_ && p.y < spot_.y && last_.y >= spot_.y) {
                // The share of the frame's path above the spot: falling from 2.0 to 1.5 past 1.8
                // gives 0.4.
                const float k = (last_.y - spot_.y) / std::max(last_.y - p.y, 1e-4f);
                crossing_ = flat(last_ + (p - last_) * k);
            }
            last_ = p;
        }
        // The flight ends when a different ball is ready, which leaves the thrown one time to
        // score before it is judged.
        if (!ready || ball == ball_.get()) return false;
        judge();
        phase_ = Phase::Waiting;
        since_ = now;
    }
    if (phase_ == Phase::Waiting) {
        if (!ready) return false;
        // Another ball starts the settling time afresh.
        if (ball != ball_.get()) ball_ = ball, since_ = now;
        if (now - since_ < 0.7) return false;  // let the hand-over settle
        auto launch = launchOf(*ball);
        if (!launch) return false;
        const Vec3 from = ball->transform().position();
        Cup* cup = chooseTarget(e, from);
        if (!cup) return false;
        const Spot spot = spotOf(*cup);
        // Cups of the same name in one level share a correction.
        targetKey_ = std::to_string(Tolvan::ZovoDade::LevelManager::currentLevel()) + "/" + cup->gameObject().name();
        const Vec2 correction = corrections_[targetKey_];
        Vec3 aim = spot.point;
        aim.x += correction.x;
        // The correction is a ground vector, so its y belongs to the world's z.
        aim.z += correction.y;
        const float longest = ball->getComponent<Controller>() ? 900.0f : 1900.0f;
        auto swipe = swipeFor(*launch, kStart, from, aim, FlickBall::kGravity, longest);
        if (!swipe) return false;
        target_ = cup;
        // Kept without the correction, as judge measures the miss from here.
        spot_ = spot.point;
        start_ = kStart;
        drag_ = *swipe;
        // A drag of 500 pixels takes 13 steps; a very short one still takes 2, so at least one
        // move comes before the release.
        steps_ = std::max(2, static_cast<int>(std::ceil(glm::length(drag_) / kSwipeStepPixels)));
        step_ = 0;
        in.pointerDown(start_);
        phase_ = Phase::Swiping;
        return false;
    }
    // Swiping: the finger moves on a step a frame, then lifts where the swipe ends.
    if (!ready || ball != ball_.get()) {
        // The ball went away in mid-swipe: lift the finger so it is not left pressed, and plan
        // again.
        in.pointerUp(start_ + drag_);
        phase_ = Phase::Waiting;
        return false;
    }
    if (++step_ < steps_) {
        in.pointerMove(start_ + drag_ * (static_cast<float>(step_) / static_cast<float>(steps_)));
        return false;
    }
    in.pointerUp(start_ + drag_);
    phase_ = Phase::Flying;
    crossing_.reset();
    // Gives the first flying frame a previous height to compare with.
    last_ = ball->transform().position();
    return true;
}

}  // namespace host
