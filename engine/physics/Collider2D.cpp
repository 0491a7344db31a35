/*
 * Connects a 2D collider to the 2D physics world, which is told of changes only while world_ is
 * set.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

Collider2D::~Collider2D() {
    // setProxy sets world_ along with proxy_, so this one test covers both.
    if (proxy_) world_->forget(*proxy_);
}

void Collider2D::onEnable() { engine().system<PhysicsWorld2D>().addCollider(*this); }

void Collider2D::onDisable() {
    if (world_) world_->removeCollider(*this);
}

void Collider2D::setTrigger(bool on) {
    if (trigger_ == on) return;
    trigger_ = on;
    shapeChanged();
}

void Collider2D::setOffset(const Vec2& o) {
    if (offset_ == o) return;
    offset_ = o;
    shapeChanged();
}

// The world's own record answers when there is a proxy; otherwise the parents are searched.
Rigidbody2D* Collider2D::attachedRigidbody() const { return proxy_ ? world_->attachedBody(*proxy_) : getComponentInParent<Rigidbody2D>(); }

void Collider2D::shapeChanged() {
    if (world_) world_->colliderShapeChanged(*this);
}

}  // namespace engine
