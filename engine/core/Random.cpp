/*
 * Draws numbers, points and rotations from one generator, so each call advances the state the next
 * one uses. The static functions at the end forward to the current engine's generator.
 */
#include "engine/core/Random.h"

#include <cmath>

#include "engine/core/Engine.h"

namespace engine {

int Rng::range(int min, int maxExclusive) {
    // An empty or reversed range returns min without drawing.
    if (maxExclusive <= min) return min;
    // The distribution includes both ends, hence the minus one: 0 and 3 give 0, 1 or 2.
    return std::uniform_int_distribution<int>(min, maxExclusive - 1)(gen_);
}

float Rng::range(float min, float maxInclusive) {
    // Dividing by the generator's maximum makes both ends reachable.
    const double u = static_cast<double>(gen_() - std::mt19937::min()) / double(std::mt19937::max() - std::mt19937::min());
    return static_cast<float>(min + (maxInclusive - min) * u);
}

Vec2 Rng::insideUnitCircle() {
    for (;;) {
        Vec2 p(range(-1.0f, 1.0f), range(-1.0f, 1.0f));
        // Points of the square outside the circle are drawn again, which keeps the spread even.
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vec3 Rng::insideUnitSphere() {
    for (;;) {
        Vec3 p(range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vec3 Rng::onUnitSphere() {
    for (;;) {
        Vec3 p = insideUnitSphere();
        float l = glm::length(p);
        // Very short vectors are redrawn, as dividing by a length near zero is unreliable.
        if (l > 1e-4f) return p / l;
    }
}

Quat Rng::rotation() {
    // Uniform over rotations (Shoemake).
    const float u1 = value(), u2 = value() * 6.2831853f, u3 = value() * 6.2831853f;
    // The squares of a and b sum to 1, so the quaternion has unit length up to rounding.
    const float a = std::sqrt(1 - u1), b = std::sqrt(u1);
    return glm::normalize(Quat(b * std::cos(u3), a * std::sin(u2), a * std::cos(u2), b * std::sin(u3)));
}

int Random::Range(int min, int maxExclusive) { return Engine::current().random().range(min, maxExclusive); }
float Random::Range(float min, float maxInclusive) { return Engine::current().random().range(min, maxInclusive); }
float Random::value() { return Engine::current().random().value(); }
Vec2 Random::insideUnitCircle() { return Engine::current().random().insideUnitCircle(); }
Vec3 Random::insideUnitSphere() { return Engine::current().random().insideUnitSphere(); }
Quat Random::rotation() { return Engine::current().random().rotation(); }

}  // namespace engine
