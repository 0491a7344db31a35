/*
 * Splits a transform's matrix into a Bullet pose without scale and the scale itself, and compares
 * such poses and scales within small tolerances.
 */
#include "engine/physics/WorldPlace.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"

namespace engine {

WorldPlace worldPlace(const Transform& t, const Vec3& at) {
    const Mat4& m = t.localToWorld();
    Vec3 x(m[0]), y(m[1]);
    const Vec3 scale(glm::length(x), glm::length(y), glm::length(Vec3(m[2])));
    x = scale.x > 0 ? x / scale.x : Vec3(1, 0, 0);
    // Removes the part of y that runs along x, which undoes shear.
    y -= x * glm::dot(x, y);
    const float ly = glm::length(y);
    y = ly > 0 ? y / ly : (std::abs(x.y) < 0.9f ? glm::normalize(glm::cross(Vec3(0, 0, 1), x)) : Vec3(1, 0, 0));
    // Taking z from the cross product keeps the basis right-handed, so even a mirrored matrix
    // yields a plain rotation.
    const Vec3 z = glm::cross(x, y);
    const Vec3 o(m * Vec4(at, 1));
    // btMatrix3x3 takes rows, so the axes end up as its columns.
    return {btTransform(btMatrix3x3(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z), bt(o)), scale};
}
btTransform colliderPose(const Collider& c) { return worldPlace(c.transform(), c.center()).pose; }
btTransform bodyPose(const Transform& t) { return worldPlace(t, Vec3(0)).pose; }
Vec3 absScale(const Transform& t) { return worldPlace(t, Vec3(0)).scale; }
// The tolerance grows with scales above 1: at 100 it is 0.001.
bool sameScale(const Vec3& a, const Vec3& b) { return glm::all(glm::lessThanEqual(glm::abs(a - b), Vec3(1e-5f) * glm::max(a, Vec3(1)))); }

bool nearlyEqual(const btTransform& a, const btTransform& b) {
    constexpr btScalar eps = 1e-6f;
    if ((a.getOrigin() - b.getOrigin()).length2() > eps * eps) return false;
    for (int r = 0; r < 3; ++r)
        if ((a.getBasis()[r] - b.getBasis()[r]).length2() > eps * eps) return false;
    return true;
}

}  // namespace engine
