/*
 * Builds a Bullet box from a size and a world scale. makeShape and innerRadius share halfExtents,
 * so the shape and its inner sphere agree.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/BulletMath.h"
#include "engine/physics/ColliderFields.h"

namespace engine {

LOBSHOT_REGISTER(BoxCollider, "BoxCollider").with(colliderFields<BoxCollider>).property("size", &BoxCollider::size, &BoxCollider::setSize);

namespace {
// Size -2 at scale 3 gives a half extent of 3; a zero size is raised to 0.0001 so the box never
// goes flat.
Vec3 halfExtents(const Vec3& size, const Vec3& scale) { return glm::max(glm::abs(size) * scale * 0.5f, Vec3(1e-4f)); }
}  // namespace

void BoxCollider::setSize(const Vec3& s) {
    if (size_ == s) return;
    size_ = s;
    shapeChanged();
}

float BoxCollider::innerRadius(const Vec3& scale) const {
    const Vec3 h = halfExtents(size_, scale);
    return std::min({h.x, h.y, h.z});
}

// An inner radius of 0.1 gives a margin of 0.025; from 0.16 up it stays at 0.04.
std::unique_ptr<btCollisionShape> BoxCollider::makeShape(const Vec3& scale) const {
    auto box = std::make_unique<btBoxShape>(bt(halfExtents(size_, scale)));
    // Bullet's margin sits inside the box; thin walls need a thin one.
    box->setMargin(std::min(0.04f, 0.25f * innerRadius(scale)));
    return box;
}

}  // namespace engine
