/*
 * Plays rallies by working out a swipe and feeding it to the input as a press, moves and a release
 * over several frames. Each call to frame first looks up the current referee, and a change of
 * referee clears the swipe state. It then either waits for ready and lets begin plan the swipe, or
 * moves the running swipe on by a step. On the court, a search over simulated flights looks for a
 * winning return; otherwise the swipe length is solved for a ball that reaches the opponent at
 * racket height.
 */
#include "app/host/MatchAutoplay.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/modes/match/Rallex_BallClone.h"
#include "game/modes/match/Rallex_OpponentClone.h"
#include "game/modes/match/Rallex_PlayerClone.h"
#include "game/modes/match/CharacterMotion.h"
#include "game/modes/match/TestGameManager.h"
#include "game/modes/tournament/GameManager.h"
#include "game/shooting/LaunchData.h"

namespace host {

using engine::Vec2;
using engine::Vec3;
using RallexAsset::Rallex_OpponentClone;
using RallexAsset::TestGameManager;

namespace {
constexpr float kPixelsPerPower = 400;  // a 400-pixel swipe is power 1
constexpr float kRacketHeight = 1.3f;
}  // namespace

// A playable match level takes precedence. A court counts only until it is decided, after which
// this gives null and frame stops playing.
RallexAsset::RallyReferee* MatchAutoplay::referee(engine::Engine& e) {
    if (inLevel()) return TestGameManager::inst().get();
    auto* court = e.findObjectOfType<RallexAsset::GameManager>();
    return court && court->missingContent().empty() && !court->decided() ? court : nullptr;
}

bool MatchAutoplay::inLevel() {
    auto m = TestGameManager::inst();
    return m && m->isActiveAndEnabled() && m->missingContent().empty();
}

// Bisects on power between 0.15 and maxPower, timing the ball by its horizontal distance to the
// aim over its horizontal speed. Power 1.2 would give a 480-pixel swipe. If even the lowest power
// clears the height, the search closes in on 0.15, a swipe of about 60 pixels.
std::optional<float> MatchAutoplay::swipeFor(const Vec3& ball, const Vec3& from, const Vec3& aim, float force, float upForce,
                                             float maxPower, float gravity, float height) {
    const Vec3 dir = glm::normalize(aim - from);
    const float along = glm::dot(Vec2(aim.x, aim.z) - Vec2(ball.x, ball.z), glm::normalize(Vec2(dir.x, dir.z)));
    // Height of the ball over the aim point for a power: it rises with the power.
    auto heightAt = [&](float p) {
        const Vec3 v = p * (force * dir + upForce * Vec3(0, 1, 0));
        // The floor on the speed avoids a division by zero when the launch has no horizontal part.
        const float t = along / std::max(glm::length(Vec2(v.x, v.z)), 1e-4f);
        return LaunchData::pointAt(ball, v, gravity, t).y;
    };
    float lo = 0.15f, hi = maxPower;
    if (heightAt(hi) < height) return std::nullopt;
    for (int i = 0; i < 30; ++i) {
        const float mid = (lo + hi) / 2;
        (heightAt(mid) < height ? lo : hi) = mid;
    }
    // hi is the end of the interval known to reach the height, so the result does not fall short
    // of it.
    return hi * kPixelsPerPower;
}

// Tries aims and powers in turn, flying each ball in steps of 0.01 seconds, and returns the first
// that wins. The flight starts from the ball, but its direction is taken from the player's
// position.
std::optional<MatchAutoplay::Winner> MatchAutoplay::winnerFor(engine::Engine& e, const RallexAsset::RallyReferee& court, const Vec3& ball) {
    const auto& p = *court.player;
    const Vec3 from = p.transform().position();
    const Vec3 them = p.opponent->position();
    auto* motion = p.opponent->gameObject().getComponent<CharacterMotion>();
    // An opponent without a CharacterMotion is taken to stand still.
    const float run = motion ? motion->runSpeed : 0;
    const float g = e.system<engine::PhysicsWorld>().gravity().y;
    // Where the opponent's reach ends, its racket's height, and the zone behind it that wins the
    // point (the court's content: a 1.6 deep trigger 2.6 high on the opponent, the zone from 11).
    constexpr float kReachDepth = 0.95f, kOverHead = 2.8f, kPast = 1.65f;
    constexpr float kZoneFrom = 11.15f, kZoneTo = 12.0f, kZoneTop = 3.7f, kNetZ = 4, kNetTop = 1.2f;
    auto wins = [&](float x, float power) {
        const Vec3 dir = glm::normalize(Vec3(x, 0, them.z) - from);
        const Vec3 v = power * (p.force * dir + p.upForce * Vec3(0, 1, 0));
        for (float t = 0.01f; t < 3; t += 0.01f) {
            const Vec3 at = LaunchData::pointAt(ball, v, g, t);
            if (at.y < 0.15f) return false;  // down before the zone: short, or out
            // The window around the net is 0.3 deep, so a ball slower than 30 units a second in z
            // cannot step over it between two samples.
            if (std::abs(at.z - kNetZ) < 0.15f && at.y < kNetTop) return false;
            if (std::abs(at.z - them.z) < kReachDepth) {
                // The opponent is assumed to run towards the aimed x from the moment of the hit
                // and to stop there. From x 0 towards 3 at speed 4, it is at 2 after half a
                // second; a ball then within 1.65 of that and below 2.8 counts as reached.
                const float step = std::min(std::abs(x - them.x), run * t);
                const float reachX = them.x + (x > them.x ? step : -step);
                if (at.y < kOverHead && std::abs(at.x - reachX) < kPast) return false;
            }
            // The first sample beyond the zone's front edge settles the try, whether it is in the
            // zone, too deep or too high.
            if (at.z > kZoneFrom) return at.z < kZoneTo && at.y < kZoneTop;
        }
        return false;
    };
    // The far side first, then nearer the middle.
    const float away = them.x > 0 ? -1.0f : 1.0f;
    // With moveRange 3 and the opponent at x 1, the aims tried are -3, -2.25, -1.5, 0, 1.5 and 3.
    for (float frac : {1.0f, 0.75f, 0.5f, 0.0f, -0.5f, -1.0f}) {
        const float x = away * frac * p.moveRange;
        // Powers rise from 0.3, so the shortest winning swipe for an aim is found first.
        for (float power = 0.3f; power <= p.maxPower; power += 0.02f)
            if (wins(x, power)) return Winner{x, power * kPixelsPerPower};
    }
    return std::nullopt;
}

// Needs match_ and its player to be set, which frame checks before calling.
bool MatchAutoplay::ready(engine::Engine& e) const {
    auto& p = *match_->player;
    if (Rallex_OpponentClone::isGameEnd() || !p.shoot || p.canShoot || !p.rangeCircle || !p.rangeCircle->getBool("Show")) return false;
    // A serve waits for the swipe; any other ball once, as soon as it is in reach.
    if (p.showBar) return true;
    (void)e;
    if (court_) {
        // Every ball the opponent sent over.
        auto* script = p.ball ? p.ball->gameObject().getComponent<RallexAsset::Rallex_BallClone>() : nullptr;
        return script && !script->inactive && !script->GetLastHit();
    }
    // In a level, a ball count gets one swipe: begin stores the count, and the next swipe waits
    // until it changes.
    return p.ball && match_->BallsInstantiatedCounter != served_;
}

void MatchAutoplay::begin(engine::Engine& e) {
    auto& p = *match_->player;
    const Vec3 opponent = p.opponent->position();
    // Dividing by swipeSensitivity turns a court x into sideways pixels: x 2 at a sensitivity of
    // 0.01 is 200 pixels.
    float side = std::clamp(opponent.x, -p.moveRange, p.moveRange) / p.swipeSensitivity;
    float up = 400;
    const auto winner = court_ && !p.showBar && p.ball ? winnerFor(e, *match_, p.ball->position()) : std::nullopt;
    if (winner) {
        side = winner->x / p.swipeSensitivity;
        up = winner->up;
    } else if (!p.showBar && p.ball) {
        const Vec3 aim(std::clamp(opponent.x, -p.moveRange, p.moveRange), 0, opponent.z);
        const float g = e.system<engine::PhysicsWorld>().gravity().y;
        // When no allowed power reaches the opponent, a long 1000-pixel swipe is played anyway.
        up = swipeFor(p.ball->position(), p.transform().position(), aim, p.force, p.upForce, p.maxPower, g, kRacketHeight).value_or(1000);
    }
    // Keeps even a soft return 20 pixels longer than the player's dragDistance.
    up = std::max(up, p.dragDistance + 20);
    // From low on the screen, so a long swipe stays on it.
    from_ = Vec2(540 - side * 0.5f, 260);
    to_ = from_ + Vec2(side, up);
    frame_ = 0;
    // A serve records one ball ahead: with the count at 4 it stores 5, so the count reaching 5
    // does not by itself call for another swipe.
    served_ = match_->BallsInstantiatedCounter + (p.showBar ? 1 : 0);
    e.input().pointerDown(from_);
}

bool MatchAutoplay::frame(engine::Engine& e) {
    auto* current = referee(e);
    if (current != match_.get()) {
        match_ = current;
        court_ = dynamic_cast<RallexAsset::GameManager*>(current) != nullptr;
        frame_ = -1;
        // No real count is expected to equal -1, so a count left from the previous match cannot
        // hold back the first ball of this one.
        served_ = -1;
    }
    if (!match_ || !match_->player) return false;
    if (frame_ < 0) {
        if (ready(e)) begin(e);
        return false;
    }
    ++frame_;
    // Equal steps along a straight line: the fourth of eight frames is halfway. The eighth reaches
    // to_ and releases in the same call.
    const float k = std::min(1.0f, static_cast<float>(frame_) / kSwipeFrames);
    e.input().pointerMove(from_ + (to_ - from_) * k);
    if (frame_ < kSwipeFrames) return false;
    e.input().pointerUp(to_);
    frame_ = -1;
    return true;
}

}  // namespace host
