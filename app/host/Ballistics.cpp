/*
 * Predicts where an aimed throw comes down and searches for the aim point that hits a given spot.
 * The forward flight comes from LaunchData; the inverse tries aim distances along the line from
 * ball to target and runs that flight for each.
 */
#include "app/host/Ballistics.h"

#include "game/shooting/LaunchData.h"

namespace host {

using engine::Vec2;
using engine::Vec3;

std::optional<Ballistics::Flight> Ballistics::flightTo(const Vec3& ball, const Vec3& aim, float y, float gravity) {
    const Vec3 v = LaunchData::aimedAt(ball, aim, gravity).initialVelocity;
    const auto t = LaunchData::timeDownTo(ball, v, gravity, y);
    if (!t) return std::nullopt;
    return Flight{LaunchData::pointAt(ball, v, gravity, *t), *t};
}

std::optional<Vec3> Ballistics::landingFor(const Vec3& ball, const Vec3& aim, float y, float gravity) {
    auto f = flightTo(ball, aim, y, gravity);
    if (!f) return std::nullopt;
    return f->landing;
}

std::optional<Vec3> Ballistics::aimPointFor(const Vec3& ball, const Vec3& target, float aimY, float gravity) {
    const Vec2 toward = flat(target) - flat(ball);
    const float distance = glm::length(toward);
    // With the target right above or below the ball there is no direction to divide out.
    if (distance < 1e-4f) return std::nullopt;
    const Vec2 dir = toward / distance;
    auto aimAt = [&](float d) { return Vec3(ball.x + dir.x * d, aimY, ball.z + dir.y * d); };
    // How far along the aim direction the throw at distance d comes down through the target's height.
    auto reach = [&](float d) -> std::optional<float> {
        auto f = flightTo(ball, aimAt(d), target.y, gravity);
        if (!f) return std::nullopt;
        return glm::dot(flat(f->landing) - flat(ball), dir);
    };
    // Searches aim distances from 0.001 to 40 units; 32 halvings narrow that to about the
    // precision of a float. A distance with no landing counts as too short.
    const auto d = shortestReaching(reach, distance, 1e-3f, 40, 32);
    if (!d) return std::nullopt;
    return aimAt(*d);
}

}  // namespace host
