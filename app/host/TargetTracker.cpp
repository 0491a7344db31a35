/*
 * Follows a level's targets over time and picks the one to throw at. observe refreshes the list of
 * cups about twice a second and, on each call, measures where they stand, feeding the speed, range
 * and reversals that predict uses. A Target lives until clear, while its Lesson is kept in
 * lessons_ under a key of level, path and place, so what throws taught outlasts a retry. choose
 * ranks targets by those lessons first and distance second.
 */
#include "app/host/TargetTracker.h"

#include <algorithm>
#include <cmath>

#include "app/host/Ballistics.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "game/core/Cup.h"
#include "game/core/SetUpLoadedLevel.h"
#include "game/core/Tags.h"

namespace host {

using engine::Vec2;
using engine::Vec3;
using Tolvan::ZovoDade::Cup;

Vec3 TargetTracker::Target::predict(float ahead) const {
    Vec3 p = spot + velocity * ahead;
    for (int a = 0; a < 3; ++a) {
        const float span = hi[a] - lo[a];
        // Until an axis has been seen to turn back, its range may still be growing, so the
        // straight forecast stands.
        if (reversals[a] == 0 || span < 0.05f) continue;
        // Folds the way there and back into one period. With a range of 0 to 4, a forecast of 5
        // becomes 8 - 5 = 3, and -1 wraps to 7 and becomes 1.
        float u = std::fmod(p[a] - lo[a], 2 * span);
        if (u < 0) u += 2 * span;
        p[a] = lo[a] + (u > span ? 2 * span - u : u);
    }
    return p;
}

Vec3 TargetTracker::Target::aimedSpot(float ahead, const Vec3& ball, int depth) const {
    Vec3 p = predict(ahead);
    const Vec2 toward = Ballistics::flat(p) - Ballistics::flat(ball);
    if (glm::length(toward) > 1e-4f) {
        const Vec2 dir = glm::normalize(toward);
        // How far the opening reaches from its middle along the throw. Thrown straight along z at
        // a half size of 0.6, a depth of 0.8 aims 0.48 past the middle.
        const float reach = std::abs(dir.x) * half.x + std::abs(dir.y) * half.y;
        const Vec2 shift = dir * (kDepths[static_cast<std::size_t>(depth) % kDepths.size()] * reach) + lesson->correction;
        p.x += shift.x;
        p.z += shift.y;
    }
    return p;
}

void TargetTracker::observe(engine::Engine& e, double now, int levelId) {
    // The level's targets are looked up now and then (they come with the level and go when hit);
    // where they stand, every frame.
    if (targets_.empty() || now - found_ > 0.5) {
        found_ = now;
        bouncers_ = findBouncers(e);
        for (auto* cup : e.findObjectsOfType<Cup>()) {
            auto it = std::find_if(targets_.begin(), targets_.end(), [&](const auto& t) { return t->cup.get() == cup; });
            if (it == targets_.end()) {
                // Held by pointer so that a Target stays at the same address when the list grows;
                // choose hands that address out.
                auto t = std::make_unique<Target>();
                t->cup = cup;
                t->name = cup->gameObject().name();
                targets_.push_back(std::move(t));
                it = targets_.end() - 1;
            }
            Target& t = **it;
            t.shapes.clear();
            for (auto* c : cup->gameObject().getComponentsInChildren<engine::Collider>()) t.shapes.push_back(shapeOf(*c));
            // The key is made from the first sighting only, so a target that moves keeps its
            // lesson.
            if (t.lesson) continue;
            // A retry of the level meets the same target where it stood before.
            const Vec3 at = glm::round(spotOf(*cup, t.shapes).point * 10.0f);
            const std::string key = std::to_string(levelId) + "/" + cup->gameObject().path() + "@" + std::to_string(at.x) + "," +
                                    std::to_string(at.y) + "," + std::to_string(at.z);
            auto& lesson = lessons_[key];
            if (!lesson) lesson = std::make_unique<Lesson>();
            t.lesson = lesson.get();
        }
    }
    for (auto& target : targets_) {
        Target& t = *target;
        Cup* cup = t.cup.get();
        if (!cup) continue;
        const Spot found = spotOf(*cup, t.shapes);
        // A target behind a bouncer is reached through the bouncer.
        const Vec3 spot = bouncerSpotFor(bouncers_, found.point).value_or(found.point);
        t.half = found.half;
        // Needs an earlier sighting and time passed since, or the division below would have no
        // meaning.
        if (t.seen >= 0 && now > t.seen) {
            const Vec3 v = (spot - t.spot) / static_cast<float>(now - t.seen);
            for (int a = 0; a < 3; ++a)
                if (std::abs(t.velocity[a]) > 0.05f && std::abs(v[a]) > 0.05f && (t.velocity[a] > 0) != (v[a] > 0)) ++t.reversals[a];
            // A sudden change is taken at once, a small one is averaged to calm jitter: 1.0 and
            // then 1.4 give 1.2.
            t.velocity = glm::length(v - t.velocity) > 2.0f ? v : t.velocity * 0.5f + v * 0.5f;
        }
        t.lo = glm::min(t.lo, spot);
        t.hi = glm::max(t.hi, spot);
        t.spot = spot;
        t.seen = now;
    }
}

TargetTracker::Target* TargetTracker::choose(const std::string& ballTag, const Vec3& ball) {
    const bool coloured = SetUpLoadedLevel::active() != nullptr;
    int colour = -1;
    for (int k = 0; k <= 3 && coloured; ++k)
        if (Tags::contains(ballTag, Tags::colored(Tags::Ball, k))) colour = k;
    Target* best = nullptr;
    // Nearest first; those that were missed, or had something in the way, later.
    auto score = [&](const Target& t) {
        // A missed target at distance 3 scores 103 and yields to a fresh one at 9. A blocked throw
        // also counts as a miss in the lesson, so it costs 400.
        return static_cast<float>(t.lesson->blocked * 3 + t.lesson->misses) * 100.0f +
               glm::distance(Ballistics::flat(t.spot), Ballistics::flat(ball));
    };
    for (auto& t : targets_) {
        Cup* cup = t->cup.get();
        if (!cup || t->unreachable || cup->counted() || cup->gameObject().destroyPending() || !cup->isActiveAndEnabled()) continue;
        // On a coloured level, a ball whose tag names no colour finds no target.
        if (coloured && (colour < 0 || !Tags::contains(cup->tag(), Tags::colored(Tags::Basket, colour)))) continue;
        if (!best || score(*t) < score(*best)) best = t.get();
    }
    return best;
}

}  // namespace host
