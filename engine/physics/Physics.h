#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

// Game-facing view of the current engine's 3D world.
struct Physics {
    static constexpr float kInfinity = PhysicsWorld::kInfinity;

    static Vec3 gravity();
    static void setGravity(const Vec3& g);
    // Nearest hit along the ray within maxDistance; triggers only when asked.
    static bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity, RaycastHit* hit = nullptr,
                        bool hitTriggers = false);
    static bool raycast(const Ray& ray, float maxDistance = kInfinity, RaycastHit* hit = nullptr, bool hitTriggers = false);
    // Every hit, nearest first.
    static std::vector<RaycastHit> raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                                              bool hitTriggers = false);
    // Colliders touching the sphere, triggers included unless asked otherwise.
    static std::vector<Collider*> overlapSphere(const Vec3& center, float radius, bool hitTriggers = true);
    static void syncTransforms();
};

}  // namespace engine
