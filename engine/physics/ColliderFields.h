#pragma once
#include "engine/content/ComponentRegistry.h"
#include "engine/physics/Collider.h"

namespace engine {

// Content fields every 3D collider has: LOBSHOT_REGISTER(...).with(colliderFields<SphereCollider>).
template <class T>
void colliderFields(TypeBuilder<T>& b) {
    b.property("isTrigger", &Collider::isTrigger, &Collider::setTrigger)
        .property("center", &Collider::center, &Collider::setCenter)
        .property("material", &Collider::material, &Collider::setMaterial);
}

}  // namespace engine
