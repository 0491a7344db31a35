/*
 * Connects a 3D collider to the physics world. Enabling adds it, and setProxy sets or clears
 * world_ together with proxy_, so a set world_ means the setters have a world to tell; otherwise
 * they just store the value.
 */
#include "engine/physics/Collider.h"

#include "engine/content/FieldCodec.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

[[maybe_unused]] static const auto materialFields = registerStruct<PhysicsMaterial>()
                                                        .field("bounciness", &PhysicsMaterial::bounciness)
                                                        .field("dynamicFriction", &PhysicsMaterial::dynamicFriction)
                                                        .field("staticFriction", &PhysicsMaterial::staticFriction);

Collider::~Collider() {
    // Tests proxy_ rather than proxy(), so a parked proxy is forgotten too.
    if (proxy_) world_->forget(*proxy_);
}

void Collider::onEnable() { engine().system<PhysicsWorld>().addCollider(*this); }

void Collider::onDisable() {
    if (world_) world_->removeCollider(*this);
}

void Collider::setTrigger(bool on) {
    if (trigger_ == on) return;
    trigger_ = on;
    shapeChanged();
}

void Collider::setCenter(const Vec3& c) {
    if (center_ == c) return;
    center_ = c;
    shapeChanged();
}

void Collider::setMaterial(const PhysicsMaterial& m) {
    material_ = m;
    // Material has its own notice and does not go through shapeChanged.
    if (world_) world_->colliderMaterialChanged(*this);
}

// While parked or in no world, proxy() is null and the body is looked up through the parents
// instead.
Rigidbody* Collider::attachedRigidbody() const { return proxy() ? world_->attachedBody(*proxy_) : getComponentInParent<Rigidbody>(); }

void Collider::shapeChanged() {
    if (world_) world_->colliderShapeChanged(*this);
}

}  // namespace engine
