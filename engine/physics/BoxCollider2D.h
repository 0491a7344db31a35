/*
 * A 2D box collider that stores its full, unscaled side lengths and applies scale in makeShape.
 */
#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    Vec2 size() const { return size_; }
    void setSize(const Vec2& s);

    std::unique_ptr<b2Shape> makeShape(const Vec2& scale, const b2Transform& place) const override;

private:
    Vec2 size_{1};
};

}  // namespace engine
