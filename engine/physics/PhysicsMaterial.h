#pragma once

namespace engine {

// Surface response of a collider. Two touching colliders use the average of their values.
struct PhysicsMaterial {
    float bounciness = 0;
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    bool operator==(const PhysicsMaterial&) const = default;
};

}  // namespace engine
