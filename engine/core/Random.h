#pragma once
#include <cstdint>
#include <random>

#include "engine/core/Math.h"

namespace engine {

// Seedable per-engine random numbers.
class Rng {
public:
    explicit Rng(std::uint32_t seed = 1) : gen_(seed) {}
    void seed(std::uint32_t s) { gen_.seed(s); }
    int range(int min, int maxExclusive);        // upper bound excluded
    float range(float min, float maxInclusive);  // both ends included
    float value() { return range(0.0f, 1.0f); }
    Vec2 insideUnitCircle();
    Vec3 insideUnitSphere();
    Vec3 onUnitSphere();
    Quat rotation();

private:
    std::mt19937 gen_;
};

// Game-facing view of the current engine's random numbers.
struct Random {
    static int Range(int min, int maxExclusive);
    static float Range(float min, float maxInclusive);
    static float value();
    static Vec2 insideUnitCircle();
    static Vec3 insideUnitSphere();
    static Quat rotation();
};

}  // namespace engine
