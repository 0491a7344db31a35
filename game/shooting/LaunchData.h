#pragma once
#include <optional>
#include <vector>

#include "engine/core/Math.h"

// One throw: the launch velocity and the seconds it takes to reach the aim point.
struct LaunchData {
    const engine::Vec3 initialVelocity;
    const float timeToTarget;

    LaunchData(const engine::Vec3& initialVelocity, float timeToTarget) : initialVelocity(initialVelocity), timeToTarget(timeToTarget) {}

    // The aimed throw rises by kApexPerUnit above the ball per unit of distance to the aim point,
    // up to kMaxApex at kFarDistance and beyond that on the same line.
    static constexpr float kFarDistance = 15;
    static constexpr float kMaxApex = 6;
    // The ball leaves a little faster than the computed arc, so it lands a little beyond the aim.
    static constexpr float kLaunchFactor = 1.01f;

    // The arc from `from` that rises h above it and comes down on `to`, under a vertical
    // gravity (negative). No sign correction: a negative root gives not-a-number, as it should.
    static LaunchData between(const engine::Vec3& from, const engine::Vec3& to, float gravity, float h);

    // The apex height of the aimed throw at an aim point this far from the ball.
    static float apexFor(float distance);

    // The throw the aim controller makes at `aim`: the velocity the ball is given (the arc of
    // apexFor, times kLaunchFactor) and the computed arc's time to the aim point.
    static LaunchData aimedAt(const engine::Vec3& from, const engine::Vec3& aim, float gravity);

    // How far an arc taking `time` rises over its chord at the middle: a jump of that height,
    // linear in time, traces the arc in space.
    static float riseOverChord(float time, float gravity) { return -gravity * time * time / 8; }

    // Where a ball leaving `from` with velocity v is after t seconds.
    static engine::Vec3 pointAt(const engine::Vec3& from, const engine::Vec3& v, float gravity, float t) {
        return from + v * t + engine::Vec3(0, 1, 0) * (0.5f * gravity * t * t);
    }

    // Appends `resolution` points of the arc from `from` with velocity v, evenly spaced in time
    // up to `time`; nothing when the arc is degenerate (no time, no steps, no gravity, no speed).
    static void appendArc(std::vector<engine::Vec3>& points, const engine::Vec3& from, const engine::Vec3& v, float gravity, float time,
                          int resolution);

    // The seconds until a ball leaving `from` with velocity v comes down through height y;
    // empty when it never does (or the velocity is not a number).
    static std::optional<float> timeDownTo(const engine::Vec3& from, const engine::Vec3& v, float gravity, float y);
};
