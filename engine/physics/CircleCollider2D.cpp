/*
 * Builds a Box2D circle for a circle collider, and reports a radius change only when the value
 * differs.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>

#include <box2d/box2d.h>

#include "engine/physics/ColliderFields.h"

namespace engine {

LOBSHOT_REGISTER(CircleCollider2D, "CircleCollider2D")
    .with(collider2DFields<CircleCollider2D>)
    .property("radius", &CircleCollider2D::radius, &CircleCollider2D::setRadius);

void CircleCollider2D::setRadius(float r) {
    if (radius_ == r) return;
    radius_ = r;
    shapeChanged();
}

std::unique_ptr<b2Shape> CircleCollider2D::makeShape(const Vec2& scale, const b2Transform& place) const {
    auto s = std::make_unique<b2CircleShape>();
    // A circle cannot stretch, so the larger scale wins: radius 0.5 at scale (2, 3) gives 1.5.
    s->m_radius = std::max(std::abs(radius_) * std::max(scale.x, scale.y), 1e-4f);
    // Only the position matters, as turning a circle changes nothing.
    s->m_p = place.p;
    return s;
}

}  // namespace engine
