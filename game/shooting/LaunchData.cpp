/*
 * Solves throws as parabolas under a constant vertical gravity: aimedAt picks an apex and speeds
 * up the arc from between, while timeDownTo and appendArc start from a velocity and follow the
 * flight.
 */
#include "game/shooting/LaunchData.h"

#include <cmath>

LaunchData LaunchData::between(const engine::Vec3& from, const engine::Vec3& to, float gravity, float h) {
    // Time up plus time down: with gravity -10, h 5 and both ends level it is 1 + 1 = 2, and the
    // upward speed is 10.
    const float time = std::sqrt(-2 * h / gravity) + std::sqrt(2 * (to.y - from.y - h) / gravity);
    const engine::Vec3 flat((to.x - from.x) / time, 0, (to.z - from.z) / time);
    return {flat + engine::Vec3(0, 1, 0) * std::sqrt(-2 * gravity * h), time};
}

float LaunchData::apexFor(float distance) { return distance / kFarDistance * kMaxApex; }

LaunchData LaunchData::aimedAt(const engine::Vec3& from, const engine::Vec3& aim, float gravity) {
    const LaunchData arc = between(from, aim, gravity, apexFor(glm::distance(from, aim)));
    return {arc.initialVelocity * kLaunchFactor, arc.timeToTarget};
}

std::optional<float> LaunchData::timeDownTo(const engine::Vec3& from, const engine::Vec3& v, float gravity, float y) {
    const float disc = v.y * v.y - 2 * gravity * (from.y - y);
    if (!std::isfinite(disc) || disc < 0 || !std::isfinite(v.x) || !std::isfinite(v.z) || gravity >= 0) return std::nullopt;
    // With negative gravity this is the later root, the way down: upward speed 10, gravity -10 and
    // no height difference give 2.
    const float t = (-v.y - std::sqrt(disc)) / gravity;
    if (!(t > 0)) return std::nullopt;
    return t;
}

void LaunchData::appendArc(std::vector<engine::Vec3>& points, const engine::Vec3& from, const engine::Vec3& v, float gravity, float time,
                           int resolution) {
    if (time == 0 || resolution <= 0 || gravity == 0 || v == engine::Vec3(0)) return;
    for (int i = 1; i <= resolution; ++i)
        points.push_back(pointAt(from, v, gravity, time * static_cast<float>(i) / static_cast<float>(resolution)));
}
