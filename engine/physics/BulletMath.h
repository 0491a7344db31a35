/*
 * Converts vectors, rotations and poses between the engine's types and Bullet's.
 */
#pragma once
#include <btBulletDynamicsCommon.h>

#include "engine/core/Math.h"

namespace engine {

// Conversions between engine math and Bullet's.
inline btVector3 bt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion bt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
// The casts are needed when btScalar is double, since braces reject narrowing.
inline Vec3 vec(const btVector3& v) { return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())}; }
inline Quat quat(const btQuaternion& q) {
    // Quat takes w first, while btQuaternion takes it last.
    return {static_cast<float>(q.w()), static_cast<float>(q.x()), static_cast<float>(q.y()), static_cast<float>(q.z())};
}
inline btTransform pose(const Vec3& p, const Quat& q) { return btTransform(bt(q), bt(p)); }

}  // namespace engine
