/*
 * Throws balls at targets by dragging the aim point, then learns from where each ball went. shot_
 * carries one throw through its phases: Waiting for a ball, Down and Dragging in aim, then
 * Released and Flying in follow. frame observes the targets first, since both the aim and the
 * verdict use their latest places. judge gives a throw its verdict once, when a new ball is in
 * hand or play ends, and writes misses into the target's lesson, which shapes the next choice and
 * aim.
 */
#include "app/host/ThrowPlayer.h"

#include <algorithm>

#include "app/host/AimDrag.h"
#include "app/host/AutoplayReport.h"
#include "app/host/Ballistics.h"
#include "app/host/LockerRoomPlayer.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/BallHolderValues.h"
#include "game/core/Cup.h"
#include "game/core/GameManager.h"
#include "game/core/Tags.h"
#include "game/shooting/LaunchData.h"
#include "game/shooting/NewBallController2.h"

namespace host {

using engine::Vec2;
using engine::Vec3;
using Target = TargetTracker::Target;
using Tolvan::ZovoDade::GameManager;

namespace {

Vec2 flat(const Vec3& v) { return Ballistics::flat(v); }

}  // namespace

void ThrowPlayer::reset() {
    // shot_ points into these targets, so both must be reset together.
    targets_.clear();
    shot_ = Shot{};
}

ThrowPlayer::Acts ThrowPlayer::frame(engine::Engine& e, double now, float frameTime, int levelId, Vec2& pressAt) {
    frameTime_ = frameTime;
    Acts acts;
    auto c = NewBallController2::inst();
    targets_.observe(e, now, levelId);
    // Runs before aim so that a release is settled first: a ball the controller kept can be aimed
    // again in the same frame.
    if (shot_.phase == Shot::Phase::Released || shot_.phase == Shot::Phase::Flying) acts.threw = follow();
    if (!c || !c->startEnded() || !c->target) return acts;
    if (shot_.phase == Shot::Phase::Released) return acts;
    acts.tapped = aim(e, now, pressAt);
    return acts;
}

void ThrowPlayer::end(engine::Engine& e) {
    // The finger is down only in these two phases; lifting it here leaves no press behind.
    if (shot_.phase == Shot::Phase::Down || shot_.phase == Shot::Phase::Dragging) e.input().pointerUp(shot_.pointer);
    judge();
}

// Finds the aim point whose arc meets the target where it will be on landing. Needs a ball in the
// controller's hand, which aim checks first.
std::optional<Vec3> ThrowPlayer::desiredAim(Target& t, int framesLeft, int depthChoice) const {
    auto c = NewBallController2::inst();
    const Vec3 ball = c->boundBall()->position();
    const float aimY = c->target->position().y;
    const float depth = NewBallController2::DepthLimit();
    // The ball needs the drag, one frame for the release and its flight: lead a moving target.
    float ahead = static_cast<float>(framesLeft + 1) * frameTime_;
    std::optional<Vec3> aim;
    // The flight time depends on the spot and a moving spot on the flight time, so the two are
    // worked out in turn. With 12 frames left at 60 a second, the first guess is 13/60, about 0.22
    // seconds; a flight of 0.8 makes it 1.02 for the next round.
    for (int i = 0; i < (t.moving() ? 4 : 1); ++i) {
        const Vec3 spot = t.aimedSpot(ahead, ball, depthChoice);
        aim = Ballistics::aimPointFor(ball, spot, aimY, c->gravity);
        if (!aim) return std::nullopt;
        auto f = Ballistics::flightTo(ball, *aim, spot.y, c->gravity);
        if (!f) return std::nullopt;
        ahead = static_cast<float>(framesLeft + 1) * frameTime_ + f->time;
    }
    // Stay inside the bounds the controller keeps the aim point in.
    aim->x = std::clamp(aim->x, -NewBallController2::kSideLimit + 0.01f, NewBallController2::kSideLimit - 0.01f);
    aim->z = std::min(aim->z, depth - 0.01f);
    return aim;
}

bool ThrowPlayer::pathClear(engine::Engine& e, const Target& t, const Vec3& aim) const {
    auto c = NewBallController2::inst();
    auto* body = c->boundBall();
    const Vec3 from = body->position();
    const Vec3 v = LaunchData::aimedAt(from, aim, c->gravity).initialVelocity;
    auto& world = e.system<engine::PhysicsWorld>();
    const float radius = 0.2f;
    // Along the throw until it comes down into the target's opening; the target's own walls and
    // the ball do not count.
    for (float time = 0.02f; time < 4; time += 0.02f) {
        const Vec3 p = LaunchData::pointAt(from, v, c->gravity, time);
        // Checked before the overlap test, so what lies under the opening is not an obstacle.
        // Rising at 6 with gravity -9.8, the ball counts as falling from the 0.62 second sample.
        if (v.y + c->gravity * time < 0 && p.y < t.spot.y + radius) return true;
        for (auto* hit : world.overlapSphere(p, radius, false)) {
            if (hit->attachedRigidbody() == body) continue;
            if (t.cup && hit->gameObject().transform().isChildOf(t.cup->gameObject().transform())) continue;
            return false;
        }
    }
    // Four seconds of flight without meeting anything also counts as clear.
    return true;
}

// Handles the frames from a ball in hand to its release; true only when it tapped a key.
bool ThrowPlayer::aim(engine::Engine& e, double now, Vec2& pressAt) {
    auto c = NewBallController2::inst();
    auto& in = e.input();
    Shot& s = shot_;
    engine::GameObject* held = c->ballManagerContainer.get();
    auto* holder = held ? held->getComponent<BallHolderValues>() : nullptr;
    const bool ready = holder && holder->isReady && c->boundBall() && !held->destroyPending();

    if (s.phase == Shot::Phase::Flying || s.phase == Shot::Phase::Waiting) {
        if (!ready) return false;
        // Also true for the very first ball, as none has been recorded yet.
        if (s.ball.get() != held) {
            // A fresh ball: the last throw is over, whatever became of its ball.
            judge();
            s.ball = held;
            s.phase = Shot::Phase::Waiting;
            s.since = now;
            s.shortReleases = 0;
        }
        if (now - s.since < 0.25) return false;  // let the hand-over settle
        if (keys_.tapKey(e, pressAt)) {          // a key on a basket first: a tap does not throw
            s.since = now;
            return true;
        }
        Target* t = targets_.choose(held->tag(), c->boundBall()->position());
        if (!t) return false;
        // The first spot in the opening whose arc meets nothing on the way, starting after the
        // ones that met something before; the first of them when none is clear.
        std::optional<Vec3> want;
        for (int i = 0; i < static_cast<int>(Target::kDepths.size()); ++i) {
            // aimedSpot wraps this index, so the four depths are each tried once. After one
            // blocked throw the order is 0.5, 0.8, -0.5, 0.
            const int depth = t->lesson->blocked + i;
            // Twelve frames is an estimate of the drag's length; the aim is worked out again on
            // each frame of it.
            auto aim = desiredAim(*t, 12, depth);
            if (!aim) continue;
            if (!want) want = aim, s.depth = depth;
            if (pathClear(e, *t, *aim)) {
                want = aim, s.depth = depth;
                break;
            }
        }
        if (!want) {
            // Drops the target from choose until the tracker is cleared, so the next frame can try
            // another.
            t->unreachable = true;
            return false;
        }
        const Vec2 drag = AimDrag::between(c->target->position(), *want);
        const Vec2 screen(static_cast<float>(e.screenWidth()), static_cast<float>(e.screenHeight()));
        // Centres the drag on the screen before clearStart settles the start: on 1080 by 1920, a
        // drag of (200, 100) is offered (440, 910).
        s.pointer = AimDrag::clearStart(e, screen * 0.5f - drag * 0.5f, drag);
        s.target = t;
        s.phase = Shot::Phase::Down;
        s.frames = 0;
        in.pointerDown(s.pointer);
        return false;
    }

    if (!ready || s.ball.get() != held) {
        // The ball went away under the finger.
        in.pointerUp(s.pointer);
        s.phase = Shot::Phase::Waiting;
        return false;
    }
    ++s.frames;
    auto* t = s.target;
    const Vec3 current = c->target->position();
    // Measured from where the controller's aim point really is, so an error in one step is made
    // good by the next. If no arc is found, nothing is left to drag and the ball is released.
    const Vec2 left = t ? flat(desiredAim(*t, 2, s.depth).value_or(current)) - flat(current) : Vec2(0);
    const float leftPixels = glm::length(left) * AimDrag::kPixelsPerUnit;
    // Down leads to at least one move before a release. The 240 frame limit ends a chase after an
    // aim that keeps shifting.
    if (s.phase == Shot::Phase::Down || (leftPixels > 0.25f && s.frames < 240)) {
        s.phase = Shot::Phase::Dragging;
        if (leftPixels > 0.25f) s.pointer += AimDrag::step(left);
        in.pointerMove(s.pointer);
        return false;
    }
    // The start and aim are noted before pointerUp, as follow rebuilds the expected arc from them.
    s.from = c->boundBall()->position();
    s.aimed = current;
    s.spot = t ? t->predict(0) : current;
    if (t) {
        // The learned correction is taken off the landing point, so the miss is measured from the
        // place meant to be hit and not from the shifted aim.
        if (auto f = Ballistics::flightTo(s.from, s.aimed, t->spot.y, c->gravity))
            s.spot = f->landing - Vec3(t->lesson->correction.x, 0, t->lesson->correction.y);
    }
    // Read before the release, so a cup that goes down afterwards shows as a lower count in judge.
    s.cupsBefore = GameManager::Instance()->CupsLeft();
    in.pointerUp(s.pointer);
    s.phase = Shot::Phase::Released;
    s.since = now;
    return false;
}

bool ThrowPlayer::follow() {
    Shot& s = shot_;
    auto* ball = s.ball.get();
    auto* holder = ball ? ball->getComponent<BallHolderValues>() : nullptr;
    if (s.phase == Shot::Phase::Released) {
        if (holder && holder->isReady) {
            // Too short a drag: the controller kept the ball.
            s.phase = Shot::Phase::Waiting;
            // The third short release of the same ball gives up on this target.
            if (++s.shortReleases > 2 && s.target) s.target->unreachable = true;
            return false;
        }
        s.phase = Shot::Phase::Flying;
        // Opens the throw for judge, which closes it again on its first call.
        s.judged = false;
        s.deflected = s.crossed = false;
        s.last = s.from;
        return true;
    }
    if (!ball || s.crossed || s.deflected) return false;
    // Compare the flight with the arc it was thrown on, by distance along the throw.
    auto c = NewBallController2::inst();
    const Vec3 p = ball->transform().position();
    const Vec3 v = LaunchData::aimedAt(s.from, s.aimed, c->gravity).initialVelocity;
    const Vec2 dir = glm::length(flat(v)) > 1e-4f ? glm::normalize(flat(v)) : Vec2(0, 1);
    const float along = glm::dot(flat(p) - flat(s.from), dir);
    // Finds the moment by distance covered, not by the clock: 2 units along at a flat speed of 5
    // is 0.4 seconds into the arc. The small floor avoids dividing by zero on a vertical throw.
    const float t = along / std::max(glm::length(flat(v)), 1e-4f);
    const Vec3 expected = LaunchData::pointAt(s.from, v, c->gravity, t);
    if (glm::distance(expected, p) > 0.15f) {
        s.deflected = true;
        s.crossing = p;
        return false;
    }
    if (p.y < s.spot.y && s.last.y >= s.spot.y && p.y < s.last.y) {
        // Finds the crossing between two frames: falling from 1.2 to 1.0 past a spot at 1.05 gives
        // k = 0.75.
        const float k = (s.last.y - s.spot.y) / (s.last.y - p.y);
        s.crossing = s.last + (p - s.last) * k;
        s.crossed = true;
    }
    s.last = p;
    return false;
}

void ThrowPlayer::judge() {
    Shot& s = shot_;
    if (s.judged) return;
    s.judged = true;
    Target* t = s.target;
    if (!t) return;
    // Counted, gone (a plain cup, a can), or about to go; a can counts when knocked and goes a
    // second later.
    auto gm = GameManager::Instance();
    const bool knocked = t->cup && t->cup->tag() == Tags::CanOfBalls && gm && gm->CupsLeft() < s.cupsBefore;
    const bool hit = !t->cup || t->cup->counted() || t->cup->gameObject().destroyPending() || knocked;
    if (trace_) {
        using F = AutoplayReport;
        auto at = [](const Vec3& p) { return "(" + F::fixed(p.x, 2) + ", " + F::fixed(p.y, 2) + ", " + F::fixed(p.z, 2) + ")"; };
        const std::string what = hit           ? "hit"
                                 : s.crossed   ? "missed by " + F::fixed(glm::distance(flat(s.crossing), flat(s.spot)), 2)
                                 : s.deflected ? "met something at " + at(s.crossing)
                                               : "lost";
        trace_("  throw at " + t->name + " spot " + at(s.spot) + ": " + what);
    }
    if (hit) return;
    TargetTracker::Lesson& l = *t->lesson;
    l.misses += 1;
    // A ball turned aside says nothing about the aim. The raised count makes the next try start at
    // another depth instead.
    if (s.deflected && !s.crossed) {
        l.blocked += 1;
        return;
    }
    // Without a crossing there is no distance to learn from, and with a moving target the miss may
    // come from the forecast.
    if (!s.crossed || t->moving()) return;
    // Aim off by what the ball missed by, a little less to settle rather than swing.
    const Vec2 miss = flat(s.crossing) - flat(s.spot);
    // For a steady drift of 0.5 the correction goes to -0.4, the next miss is measured as 0.1 -
    // (-0.4 + 0.4) = 0.1 from the meant spot, and the correction becomes -0.48.
    l.correction -= miss * 0.8f;
    // Caps the correction at a length of 1.5 and keeps its direction, so one wild miss cannot
    // throw the aim far off.
    if (glm::length(l.correction) > 1.5f) l.correction *= 1.5f / glm::length(l.correction);
}

}  // namespace host
