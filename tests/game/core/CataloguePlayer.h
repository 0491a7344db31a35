#pragma once
#include "app/host/Bouncers.h"
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/BallHolderValues.h"
#include "game/core/Cup.h"
#include "game/core/LevelServices.h"
#include "game/core/ObjectStatus_LevelVariation.h"
#include "game/core/Tags.h"
#include "game/shooting/LaunchData.h"
#include "game/shooting/NewBallController2.h"
#include "tests/game/core/LevelFixture.h"

namespace level_testing {

// Plays a level of the real catalogue the way a careful player would: picks a target, works out
// the aim point on the ground whose throw passes through the target's opening, and throws it with
// the aim controller's launch (LaunchData::aimedAt) and its gravity.
struct CataloguePlayer {
    static constexpr float kGravity = -18;

    Levels& l;
    bool cupHit = false;
    int throws = 0;
    std::vector<engine::Vec3> aims;  // every aim point used

    explicit CataloguePlayer(Levels& levels) : l(levels) {
        LevelServices::cupHit() = [this] { cupHit = true; };
    }

    static engine::Vec3 launchVelocity(const engine::Vec3& from, const engine::Vec3& aim) {
        return LaunchData::aimedAt(from, aim, kGravity).initialVelocity;
    }
    static engine::Vec3 along(const engine::Vec3& from, engine::Vec2 dir, float s) {
        return {from.x + dir.x * s, from.y, from.z + dir.y * s};
    }
    // The throw's height at horizontal distance d along `dir` when aimed at distance s.
    static float heightAt(const engine::Vec3& from, engine::Vec2 dir, float s, float d) {
        const engine::Vec3 v = launchVelocity(from, along(from, dir, s));
        const float t = d / glm::length(engine::Vec2(v.x, v.z));
        return LaunchData::pointAt(from, v, kGravity, t).y;
    }
    // The aim point whose throw from `from` comes down through `entry`.
    static engine::Vec3 aimFor(const engine::Vec3& from, const engine::Vec3& entry) {
        engine::Vec2 dir(entry.x - from.x, entry.z - from.z);
        const float d = glm::length(dir);
        dir /= d;
        float lo = d * 0.8f, hi = d + 4;
        for (int i = 0; i < 60; ++i) {
            const float mid = 0.5f * (lo + hi);
            (heightAt(from, dir, mid, d) < entry.y ? lo : hi) = mid;
        }
        return along(from, dir, 0.5f * (lo + hi));
    }

    // Where a ball must pass to count on this target, now.
    static engine::Vec3 entryOf(Tolvan::ZovoDade::Cup& cup) {
        auto& g = cup.gameObject();
        if (g.compareTag(Tags::CanOfBalls)) return g.transform().position() + engine::Vec3(0, 0.3f, 0);
        auto* box = g.getComponent<engine::BoxCollider>();
        const engine::Vec3 c = g.transform().transformPoint(box->center());
        if (g.compareTag(Tags::BreakableTarget)) return c;
        const float top = c.y + 0.5f * box->size().y * g.transform().lossyScale().y;
        // A target behind a bouncer is reached through the bouncer.
        if (auto via = host::bouncerSpotFor(engine::Engine::current(), {c.x, top, c.z})) return *via;
        return {c.x, top + 0.12f, c.z};
    }

    std::vector<Tolvan::ZovoDade::Cup*> targets() {
        std::vector<Tolvan::ZovoDade::Cup*> out;
        for (auto* c : l.level().getComponentsInChildren<Tolvan::ZovoDade::Cup>())
            if (!c->counted() && !c->gameObject().destroyPending()) out.push_back(c);
        return out;
    }

    // The target for the ball at the spot: a basket of its colour, else the first left.
    Tolvan::ZovoDade::Cup* pick(const engine::GameObject& ball, const std::vector<Tolvan::ZovoDade::Cup*>& skip) {
        const std::string& tag = ball.tag();
        for (auto* c : targets()) {
            if (std::find(skip.begin(), skip.end(), c) != skip.end()) continue;
            if (tag != Tags::Ball && !Tags::contains(c->tag(), std::string(Tags::Basket) + tag.substr(4))) continue;
            return c;
        }
        return nullptr;
    }

    // Predicts where a moving target will be when the ball arrives; empty while the target is
    // about to turn (the throw would miss), so the caller waits a frame.
    std::optional<engine::Vec3> lead(Tolvan::ZovoDade::Cup& cup, const engine::Vec3& from) {
        auto* v = cup.getComponent<ObjectStatus_LevelVariation>();
        const engine::Vec3 now = entryOf(cup);
        if (!v || !v->enabled()) return now;
        const engine::Vec3 before = now;
        l.t.frames(1);
        const engine::Vec3 after = entryOf(cup);
        const engine::Vec3 speed = (after - before) / (1.0f / 60.0f);
        engine::Vec3 at = after;
        for (int i = 0; i < 8; ++i) {
            const engine::Vec3 aim = aimFor(from, at);
            const engine::Vec3 vel = launchVelocity(from, aim);
            const float t = glm::length(engine::Vec2(at.x - from.x, at.z - from.z)) / glm::length(engine::Vec2(vel.x, vel.z));
            at = after + speed * (t + 1.0f / 60.0f);
        }
        auto inside = [](float p, float a, float b) { return p > std::min(a, b) + 0.3f && p < std::max(a, b) - 0.3f; };
        if (v->IsMoveing_Horizontal && !inside(at.x, v->leftXBoundary(), v->rightXBoundary())) return std::nullopt;
        if (v->IsMoveing_Vertical && !inside(at.z, v->nearYBoundary(), v->farYBoundary())) return std::nullopt;
        return at;
    }

    // Throws the ball at the spot at the target; false when there was no ball to throw.
    bool throwAt(Tolvan::ZovoDade::Cup& cup) {
        auto ball = l.balls().ball;
        if (!ball) return false;
        const engine::Vec3 from = ball->getComponent<engine::Rigidbody>()->position();
        std::optional<engine::Vec3> entry;
        for (int wait = 0; wait < 600 && !(entry = lead(cup, from)); ++wait) {}
        if (!entry) return false;
        const engine::Vec3 aim = aimFor(from, *entry);
        aims.push_back(aim);
        ball->getComponent<BallHolderValues>()->isReady = false;
        engine::Physics::setGravity({0, kGravity, 0});
        auto& body = *ball->getComponent<engine::Rigidbody>();
        body.setKinematic(false);  // a flick level's ball is held in place until it goes
        body.setUseGravity(true);
        body.setVelocity(launchVelocity(from, aim));
        ball->getComponent<engine::SphereCollider>()->setTrigger(false);
        ++throws;
        cupHit = false;
        // The aim controller asks for the next ball this long after a throw that hit no cup.
        l.t.seconds(NewBallController2::kNextBallDelay);
        if (!cupHit) l.balls().SpawnBall();
        l.t.seconds(1.6f);  // a breakable target counts 1.5 s after its hit
        return true;
    }

    // Plays until the level is won or the balls run out; the number of throws it took.
    int play() {
        using State = Tolvan::ZovoDade::GameManager::GameState;
        std::vector<Tolvan::ZovoDade::Cup*> missed;
        l.t.seconds(0.6f);  // the aim controller takes its ball half a second after the start
        while (l.state() == State::Playing) {
            auto ball = l.balls().ball;
            if (!ball || ball->destroyPending()) break;
            auto* target = pick(*ball, {});
            if (!target) break;
            const int before = l.game().CupsLeft();
            if (!throwAt(*target)) break;
            if (l.game().CupsLeft() == before) missed.push_back(target);
        }
        return throws;
    }
};

}  // namespace level_testing
