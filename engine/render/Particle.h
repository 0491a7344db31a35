#pragma once
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

// One live particle, in its system's simulation space.
struct Particle {
    Vec3 position{0};
    Vec3 velocity{0};
    float rotation = 0;         // degrees, about the view axis
    float angularVelocity = 0;  // degrees per second
    float startSize = 1;
    float size = 1;  // at this moment
    Color startColor = Color::white();
    Color color = Color::white();  // at this moment
    float startLifetime = 1;
    float remainingLifetime = 1;
    std::uint32_t randomSeed = 0;

    float age01() const { return startLifetime > 0 ? 1.0f - remainingLifetime / startLifetime : 1.0f; }
};

}  // namespace engine
