#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsMaterial.h"

namespace engine {

class Collider;
struct BodyProxy;

// A collider as the world keeps it. Owned by the world, so it can be cleaned up without touching
// the component or its neighbours (engine teardown frees components in no particular order).
struct ColliderProxy {
    static constexpr int kTag = 1;  // btCollisionObject user index

    Collider* owner = nullptr;
    std::uint64_t id = 0;
    std::size_t slot = 0;  // place in the world's list
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;       // when it stands alone: no body, or a trigger
    std::unique_ptr<btCollisionObject> spare;        // out of the world, made anew in place when placed again
    BodyProxy* body = nullptr;                       // the body whose shape holds ours
    BodyProxy* attached = nullptr;                   // the body it moves with (triggers too)
    btTransform local = btTransform::getIdentity();  // pose in the body's frame
    Vec3 scale{1};
    std::uint64_t version = 0;  // transform version last synced
    bool trigger = false;
    bool moved = false;     // moved since it was placed: a body-less solid pushes like a kinematic body
    bool settling = false;  // in the world's list of colliders to put back to sleep after the step
    PhysicsMaterial material;
};

}  // namespace engine
