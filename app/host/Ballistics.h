#pragma once
#include <optional>

#include "engine/core/Math.h"

namespace host {

// The aimed controller's throw seen from the player's side: where a throw at an aim point comes
// down, and the aim point for a throw that comes down on a given spot.
class Ballistics {
public:
    struct Flight {
        engine::Vec3 landing;
        float time;
    };

    // The throw at `aim` from `ball`, followed down to height y; empty when it never gets there.
    static std::optional<Flight> flightTo(const engine::Vec3& ball, const engine::Vec3& aim, float y, float gravity);
    // The aim point (at the aim point's height aimY) from which the controller's throw, 1.01 times
    // the drawn arc, comes down through `target`; empty when no arc can reach it.
    static std::optional<engine::Vec3> aimPointFor(const engine::Vec3& ball, const engine::Vec3& target, float aimY, float gravity);
    // Where a throw at aim point `aim` comes down through the height y: the inverse of aimPointFor.
    static std::optional<engine::Vec3> landingFor(const engine::Vec3& ball, const engine::Vec3& aim, float y, float gravity);

    // The least of lo..hi at which `reach` (growing with its argument, an optional<float>) gets
    // `distance` far, found by halving the range `steps` times; empty when even hi falls short.
    // Inline: every aimed frame halves a few hundred times.
    template <class Reach> static std::optional<float> shortestReaching(const Reach& reach, float distance, float lo, float hi, int steps) {
        auto far = reach(hi);
        if (!far || *far < distance) return std::nullopt;
        for (int i = 0; i < steps; ++i) {
            const float mid = (lo + hi) / 2;
            auto r = reach(mid);
            if (!r || *r < distance) {
                lo = mid;
            } else {
                hi = mid;
            }
        }
        return hi;
    }

    // Across the court: x and z.
    static engine::Vec2 flat(const engine::Vec3& v) { return {v.x, v.z}; }
};

}  // namespace host
