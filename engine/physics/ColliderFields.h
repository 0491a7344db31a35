/*
 * Registers the content fields that colliders of each dimension share, so that a concrete type
 * adds only its own.
 */
#pragma once
#include "engine/content/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"

namespace engine {

// Content fields every 3D collider has: LOBSHOT_REGISTER(...).with(colliderFields<SphereCollider>).
template <class T> void colliderFields(TypeBuilder<T>& b) {
    // The accessors belong to Collider, so T has to derive from it. Going through the setters lets
    // a change reach the world when the collider is in one.
    b.property("isTrigger", &Collider::isTrigger, &Collider::setTrigger)
        .property("center", &Collider::center, &Collider::setCenter)
        .property("material", &Collider::material, &Collider::setMaterial);
}

// And every 2D collider: .with(collider2DFields<CircleCollider2D>).
template <class T> void collider2DFields(TypeBuilder<T>& b) {
    b.property("isTrigger", &Collider2D::isTrigger, &Collider2D::setTrigger)
        .property("offset", &Collider2D::offset, &Collider2D::setOffset);
}

}  // namespace engine
