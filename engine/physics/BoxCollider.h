/*
 * A 3D box collider that stores its full, unscaled edge lengths; scale comes in when a shape is
 * made.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    Vec3 size() const { return size_; }
    void setSize(const Vec3& s);

    std::unique_ptr<btCollisionShape> makeShape(const Vec3& scale) const override;
    float innerRadius(const Vec3& scale) const override;

private:
    Vec3 size_{1};
};

}  // namespace engine
