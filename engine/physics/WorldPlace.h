#pragma once
#include <btBulletDynamicsCommon.h>

#include "engine/core/Math.h"

namespace engine {

class Collider;
class Transform;

// A world pose read off the transform's cached matrix: the point `at` (local) and the axes without
// their scale (made square again should a scaled parent have sheared them), and that scale.
struct WorldPlace {
    btTransform pose;
    Vec3 scale;
};
WorldPlace worldPlace(const Transform& t, const Vec3& at);
btTransform colliderPose(const Collider& c);
btTransform bodyPose(const Transform& t);
Vec3 absScale(const Transform& t);
bool sameScale(const Vec3& a, const Vec3& b);
bool nearlyEqual(const btTransform& a, const btTransform& b);

}  // namespace engine
