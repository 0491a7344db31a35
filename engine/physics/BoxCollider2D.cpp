/*
 * Builds a Box2D polygon for a box collider, and reports a size change only when the value
 * differs.
 */
#include "engine/physics/BoxCollider2D.h"

#include <algorithm>

#include <box2d/box2d.h>

#include "engine/physics/ColliderFields.h"

namespace engine {

LOBSHOT_REGISTER(BoxCollider2D, "BoxCollider2D")
    .with(collider2DFields<BoxCollider2D>)
    .property("size", &BoxCollider2D::size, &BoxCollider2D::setSize);

void BoxCollider2D::setSize(const Vec2& s) {
    if (size_ == s) return;
    size_ = s;
    shapeChanged();
}

std::unique_ptr<b2Shape> BoxCollider2D::makeShape(const Vec2& scale, const b2Transform& place) const {
    // Box2D wants half extents: size 3 at scale 2 gives 3, and anything thinner is raised to
    // 0.001.
    const Vec2 half = glm::max(glm::abs(size_) * scale * 0.5f, Vec2(1e-3f));
    auto s = std::make_unique<b2PolygonShape>();
    // The placement goes into the vertices, so offset and turn are part of the shape itself.
    s->SetAsBox(half.x, half.y, place.p, place.q.GetAngle());
    return s;
}

}  // namespace engine
