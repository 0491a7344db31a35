#pragma once
#include "engine/core/Math.h"

// One throw: the launch velocity and the seconds it takes to reach the aim point.
struct LaunchData {
    const engine::Vec3 initialVelocity;
    const float timeToTarget;

    LaunchData(const engine::Vec3& initialVelocity, float timeToTarget)
        : initialVelocity(initialVelocity), timeToTarget(timeToTarget) {}

    // The arc from `from` that rises h above it and comes down on `to`, under a vertical
    // gravity (negative). No sign correction: a negative root gives not-a-number, as it should.
    static LaunchData between(const engine::Vec3& from, const engine::Vec3& to, float gravity, float h);

    // Where a ball leaving `from` with velocity v is after t seconds.
    static engine::Vec3 pointAt(const engine::Vec3& from, const engine::Vec3& v, float gravity, float t) {
        return from + v * t + engine::Vec3(0, 1, 0) * (0.5f * gravity * t * t);
    }
};
