#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Math.h"

namespace engine {

class Rigidbody;
struct ColliderProxy;

// A rigid body as the world keeps it; see ColliderProxy.
struct BodyProxy {
    static constexpr int kTag = 2;  // btCollisionObject user index

    Rigidbody* owner = nullptr;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;  // when the parts are more than one plain shape
    std::vector<ColliderProxy*> parts;          // in compound child order
    std::uint64_t version = 0;
    Vec3 scale{1};
    bool kinematic = false;
    btVector3 velocityBefore{0, 0, 0};  // at the start of the step, for contact reports
    btVector3 originBefore{0, 0, 0};
    bool touched = false;            // had a solid contact in the step
    btVector3 bounceShift{0, 0, 0};  // puts a body that bounced off an early contact where it met it
};

}  // namespace engine
