/*
 * Declares a sphere collider that stores its radius unscaled and takes the scale as an argument
 * when making a shape.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float r);

    std::unique_ptr<btCollisionShape> makeShape(const Vec3& scale) const override;
    float innerRadius(const Vec3& scale) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
