#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// Height is end to end, caps included; direction 0, 1, 2 is the local x, y, z axis.
class CapsuleCollider : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float r);
    float height() const { return height_; }
    void setHeight(float h);
    int direction() const { return direction_; }
    void setDirection(int axis);

    std::unique_ptr<btCollisionShape> makeShape(const Vec3& scale) const override;
    float innerRadius(const Vec3& scale) const override;

private:
    float radius_ = 0.5f;
    float height_ = 2;
    int direction_ = 1;
};

}  // namespace engine
