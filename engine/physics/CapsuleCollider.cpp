/*
 * Builds a Bullet capsule along a chosen local axis. The setters ask for a rebuild only on a real
 * change, and makeShape takes its radius from innerRadius, which keeps both in step.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/ColliderFields.h"

namespace engine {

LOBSHOT_REGISTER(CapsuleCollider, "CapsuleCollider")
    .with(colliderFields<CapsuleCollider>)
    .property("radius", &CapsuleCollider::radius, &CapsuleCollider::setRadius)
    .property("height", &CapsuleCollider::height, &CapsuleCollider::setHeight)
    .property("direction", &CapsuleCollider::direction, &CapsuleCollider::setDirection);

void CapsuleCollider::setRadius(float r) {
    if (radius_ == r) return;
    radius_ = r;
    shapeChanged();
}

void CapsuleCollider::setHeight(float h) {
    if (height_ == h) return;
    height_ = h;
    shapeChanged();
}

void CapsuleCollider::setDirection(int axis) {
    // Clamped before the comparison, so setting 7 twice stores 2 and rebuilds at most once.
    axis = std::clamp(axis, 0, 2);
    if (direction_ == axis) return;
    direction_ = axis;
    shapeChanged();
}

float CapsuleCollider::innerRadius(const Vec3& scale) const {
    // The two axes across the capsule: direction 1 gives z and x. The larger scale wins because
    // the cross-section must stay round.
    const float across = std::max(scale[(direction_ + 1) % 3], scale[(direction_ + 2) % 3]);
    return std::max(std::abs(radius_) * across, 1e-4f);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::makeShape(const Vec3& scale) const {
    const float r = innerRadius(scale);
    // Bullet wants the length without caps: height 2 and radius 0.5 at scale 1 leave 1. A height
    // below the diameter leaves 0, which is a sphere.
    const float between = std::max(std::abs(height_) * scale[direction_] - 2 * r, 0.0f);  // caps' centres
    switch (direction_) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(r, between);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(r, between);
        default:
            return std::make_unique<btCapsuleShape>(r, between);
    }
}

}  // namespace engine
