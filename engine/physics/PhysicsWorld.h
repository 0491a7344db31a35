#pragma once
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Subsystem.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ContactSet.h"
#include "engine/physics/RaycastHit.h"

class btCollisionObject;
class btTransform;
class btDiscreteDynamicsWorld;
class btEmptyShape;
class btPersistentManifold;

namespace engine {

class Engine;
class Collider;
struct ObjectHandle;
class Rigidbody;
struct BodyProxy;
struct ColliderProxy;

// The 3D world on Bullet. One step per engine fixed step; after each step bodies are written back
// to their transforms and contact changes are sent to the objects on both sides.
class PhysicsWorld : public Subsystem {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;

    int order() const override { return -100; }
    void fixedStep(float dt) override;

    Vec3 gravity() const { return gravity_; }
    void setGravity(const Vec3& g);

    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit* hit, bool hitTriggers);
    std::vector<RaycastHit> raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, bool hitTriggers);
    std::vector<Collider*> overlapSphere(const Vec3& center, float radius, bool hitTriggers);

    // Brings colliders and bodies that were moved through their transforms up to date; each step
    // and each query does this first.
    void syncTransforms();

    // Component plumbing.
    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void colliderShapeChanged(Collider& c);
    void colliderMaterialChanged(Collider& c);
    void forget(ColliderProxy& p);  // the component is gone without leaving (engine teardown)
    void addBody(Rigidbody& rb);
    void removeBody(Rigidbody& rb);
    void bodySettingsChanged(Rigidbody& rb);
    void forget(BodyProxy& b);
    Rigidbody* attachedBody(const ColliderProxy& p) const;

    btDiscreteDynamicsWorld& bullet();
    std::uint64_t stepCount() const { return steps_; }

    // A touching pair of colliders in one step (first has the smaller id).
    struct Contact {
        std::uint64_t a = 0, b = 0;
        Collider* first = nullptr;
        Collider* second = nullptr;
        bool trigger = false;
        bool announced = false;
        int pointBegin = 0, pointCount = 0;  // this step's points, normals towards first
        Vec3 relativeVelocity{0};            // second's body minus first's
    };

private:
    struct Bullet;

    ColliderProxy& makeCollider(Collider& c, const Vec3& scale);
    void placeAlone(ColliderProxy& p, const btTransform* pose = nullptr);
    void takeOutAlone(ColliderProxy& p);
    void rebuildShape(ColliderProxy& p);
    void join(ColliderProxy& p, BodyProxy& b);
    void leave(ColliderProxy& p);
    void reattach(ColliderProxy& p, const BodyProxy* leaving = nullptr, const btTransform* pose = nullptr);
    BodyProxy* findBody(const Collider& c, const BodyProxy* leaving) const;
    void rebuildBody(BodyProxy& b);
    void applySettings(BodyProxy& b);
    void syncAlone(ColliderProxy& p);
    void syncBody(BodyProxy& b);
    void prepare(BodyProxy& b, float dt);
    void writeBack(BodyProxy& b, float dt);
    void collectContacts();
    void addPoints(btPersistentManifold& m);
    void dispatch();
    void deliver(ContactChange change, const Contact& c);
    void deliverSide(ContactChange change, const Contact& c, bool firstSide);
    void sendExits(std::uint64_t id);
    bool registered(const Collider* c, std::uint64_t id) const;
    std::unique_ptr<BodyProxy> eraseBody(BodyProxy& b);
    void dropCollider(ColliderProxy& p);
    std::unique_ptr<ColliderProxy> release(ColliderProxy& p);
    void park(ColliderProxy& p);
    std::unique_ptr<ColliderProxy> unpark(Collider& c);
    static bool settles(const ColliderProxy& p);
    void settle(ColliderProxy& p);
    void settleAlone();

    std::unique_ptr<Bullet> bt_;
    Vec3 gravity_{0, -9.81f, 0};
    // In the order they came; a removed one leaves a hole until holes are half the list.
    std::vector<std::unique_ptr<ColliderProxy>> colliders_;
    std::size_t holes_ = 0;
    // Switched off but not destroyed, in no order: they come back without new shapes or objects.
    std::vector<std::unique_ptr<ColliderProxy>> parked_;
    // Transforms of colliders moved since the last sync, queued by the transforms themselves.
    std::vector<std::shared_ptr<ObjectHandle>> moved_, draining_;
    std::vector<ColliderProxy*> toSync_;
    // Body-less triggers awake for one step (new, grown or placed anew), then asleep: a resting
    // trigger costs nothing per step and still meets anything that moves into it.
    std::vector<ColliderProxy*> settling_;
    std::vector<std::unique_ptr<BodyProxy>> bodies_;
    std::uint64_t nextId_ = 1;
    std::uint64_t steps_ = 0;
    ContactSet<Contact> contacts_;
    std::vector<Contact> scratch_;
    std::vector<ContactPoint> rawPoints_, points_;
    std::vector<ContactSet<Contact>::Change> changes_;
};

}  // namespace engine
