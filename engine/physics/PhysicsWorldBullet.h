#pragma once
#include <btBulletDynamicsCommon.h>

#include "engine/physics/BulletAllocator.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

struct ColliderProxy;

// Collision filter groups: bodies-less solids never test against each other or kinematic bodies.
enum Group : int { kDynamic = 1, kStatic = 2, kKinematic = 4, kTrigger = 16 };
constexpr int kAll = -1;
// Solid contacts count from this separation on; triggers need a real overlap.
constexpr float kContactOffset = 0.01f;
// Contact points are kept from this far apart, so slow bodies meet surfaces before sinking in;
// faster ones are swept (continuous collision).
constexpr float kSpeculative = 0.05f;
// Closing speeds below this do not bounce, so resting stays resting.
constexpr float kBounceThreshold = 1.0f;
// Bodies slower than this for two seconds go to sleep.
constexpr float kSleepLinear = 0.05f, kSleepAngular = 0.05f;
constexpr float kRayLimit = 1e5f;
// Marks a manifold point whose surfaces meet during the step.
constexpr int kMet = 1 << 8;

// The collider a Bullet object (and compound child) stands for; nullptr when none.
ColliderProxy* resolve(const btCollisionObject* o, int index);

// Bullet as the world runs it: its own integration, bounce timing and pair filter.
struct PhysicsWorld::Bullet {
    // Continuous collision by sweeping only: Bullet's speculative contacts carry no bounce, so a
    // fast ball would land softly and come off at a fraction of its speed.
    struct World : btDiscreteDynamicsWorld {
        using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
        void createPredictiveContacts(btScalar) override { releasePredictiveContacts(); }
        void integrateTransforms(btScalar dt) override;
        void solveConstraints(btContactSolverInfo& info) override;
    };
    // Every pair keeps points from kSpeculative apart, whatever the shapes' sizes.
    struct Dispatcher : btCollisionDispatcher {
        using btCollisionDispatcher::btCollisionDispatcher;
        btPersistentManifold* getNewManifold(const btCollisionObject* b0, const btCollisionObject* b1) override;
    };
    // Pairs that will never report are kept out of the broadphase.
    struct PairFilter : btOverlapFilterCallback {
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
    };

    Bullet();

    // Bullet's default pools hold 4096 manifolds and pair algorithms, about 4 MB written through
    // up front; a level keeps a few dozen at once, and Bullet allocates past a full pool.
    static btDefaultCollisionConstructionInfo pools() {
        BulletAllocator::install();  // before Bullet's first block
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 256;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
        return info;
    }
    btDefaultCollisionConfiguration config{pools()};
    Dispatcher dispatcher{&config};
    PairFilter filter;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    World world{&dispatcher, &broadphase, &solver, &config};
    btEmptyShape empty;

    void cleanPairs(btCollisionObject& o);
};

}  // namespace engine
