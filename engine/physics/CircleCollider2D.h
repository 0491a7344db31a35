/*
 * A 2D circle collider that stores its unscaled radius; makeShape applies the scale and the
 * placement.
 */
#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_; }
    void setRadius(float r);

    std::unique_ptr<b2Shape> makeShape(const Vec2& scale, const b2Transform& place) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
