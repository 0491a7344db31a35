/*
 * Builds Bullet spheres for the collider and reports a changed radius through shapeChanged.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/ColliderFields.h"

namespace engine {

LOBSHOT_REGISTER(SphereCollider, "SphereCollider")
    .with(colliderFields<SphereCollider>)
    .property("radius", &SphereCollider::radius, &SphereCollider::setRadius);

void SphereCollider::setRadius(float r) {
    if (radius_ == r) return;
    radius_ = r;
    shapeChanged();
}

float SphereCollider::innerRadius(const Vec3& scale) const {
    // A sphere can't stretch, so the largest axis counts: radius 0.5 at scale (1, 3, 2) gives 1.5.
    // The floor keeps a zero radius from making an empty shape.
    return std::max(std::abs(radius_) * std::max({scale.x, scale.y, scale.z}), 1e-4f);
}

std::unique_ptr<btCollisionShape> SphereCollider::makeShape(const Vec3& scale) const {
    return std::make_unique<btSphereShape>(innerRadius(scale));
}

}  // namespace engine
