#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Engine.h"
#include "engine/physics/BodyProxy.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderProxy.h"
#include "engine/physics/ComponentMessage.h"
#include "engine/physics/PairRules.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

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

// A world pose read off the transform's cached matrix: the point `at` (local) and the axes without
// their scale (made square again should a scaled parent have sheared them), and that scale.
struct WorldPlace {
    btTransform pose;
    Vec3 scale;
};
WorldPlace worldPlace(const Transform& t, const Vec3& at) {
    const Mat4& m = t.localToWorld();
    Vec3 x(m[0]), y(m[1]);
    const Vec3 scale(glm::length(x), glm::length(y), glm::length(Vec3(m[2])));
    x = scale.x > 0 ? x / scale.x : Vec3(1, 0, 0);
    y -= x * glm::dot(x, y);
    const float ly = glm::length(y);
    y = ly > 0 ? y / ly : (std::abs(x.y) < 0.9f ? glm::normalize(glm::cross(Vec3(0, 0, 1), x)) : Vec3(1, 0, 0));
    const Vec3 z = glm::cross(x, y);
    const Vec3 o(m * Vec4(at, 1));
    return {btTransform(btMatrix3x3(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z), bt(o)), scale};
}
btTransform colliderPose(const Collider& c) { return worldPlace(c.transform(), c.center()).pose; }
btTransform bodyPose(const Transform& t) { return worldPlace(t, Vec3(0)).pose; }
Vec3 absScale(const Transform& t) { return worldPlace(t, Vec3(0)).scale; }
bool sameScale(const Vec3& a, const Vec3& b) { return glm::all(glm::lessThanEqual(glm::abs(a - b), Vec3(1e-5f) * glm::max(a, Vec3(1)))); }

bool nearlyEqual(const btTransform& a, const btTransform& b) {
    constexpr btScalar eps = 1e-6f;
    if ((a.getOrigin() - b.getOrigin()).length2() > eps * eps) return false;
    for (int r = 0; r < 3; ++r)
        if ((a.getBasis()[r] - b.getBasis()[r]).length2() > eps * eps) return false;
    return true;
}

ColliderProxy* resolve(const btCollisionObject* o, int index) {
    if (o->getUserIndex() == ColliderProxy::kTag) return static_cast<ColliderProxy*>(o->getUserPointer());
    if (o->getUserIndex() != BodyProxy::kTag) return nullptr;
    auto* b = static_cast<BodyProxy*>(o->getUserPointer());
    if (b->parts.empty()) return nullptr;
    if (b->compound && index >= 0 && index < static_cast<int>(b->parts.size())) return b->parts[index];
    return b->parts.front();
}

// Materials combine by average, per collider, so compound parts keep their own.
btScalar bounciness(const ColliderProxy* a, const ColliderProxy* b) {
    return a && b ? 0.5f * (a->material.bounciness + b->material.bounciness) : 0;
}

bool combineMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0, const btCollisionObjectWrapper* w1, int,
                      int index1) {
    const ColliderProxy* a = resolve(w0->getCollisionObject(), index0);
    const ColliderProxy* b = resolve(w1->getCollisionObject(), index1);
    if (a && b) {
        cp.m_combinedFriction = 0.5f * (a->material.dynamicFriction + b->material.dynamicFriction);
        cp.m_combinedRestitution = bounciness(a, b);
    }
    return true;
}

btVector3 pointVelocity(const btCollisionObject* o, const btVector3& at) {
    const btRigidBody* b = btRigidBody::upcast(o);
    return b ? b->getVelocityInLocalPoint(at - b->getCenterOfMassPosition()) : btVector3(0, 0, 0);
}

// Marks a manifold point whose surfaces meet during the step.
constexpr int kMet = 1 << 8;

void shiftBody(const btCollisionObject* o, const btVector3& shift) {
    if (o->getUserIndex() != BodyProxy::kTag) return;
    auto* b = static_cast<BodyProxy*>(o->getUserPointer());
    if (shift.length2() > b->bounceShift.length2()) b->bounceShift = shift;
}

// Contacts arrive up to kSpeculative early, before the surfaces touch. Bullet's solver would bounce
// such a contact at once, in mid-air and slowed by distance / dt, and would let a contact found late
// sink in and be pushed out for free (balls would never settle). Here a contact the bodies do not
// close within the step waits; one they close bounces with the full closing speed, and the bodies
// are then set back to where they would be had they met at the surface during the step.
void timeBounces(btDispatcher& dispatcher, btScalar dt) {
    for (int i = 0, n = dispatcher.getNumManifolds(); i < n; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        if (!o0->hasContactResponse() || !o1->hasContactResponse()) continue;
        for (int j = 0; j < m->getNumContacts(); ++j) {
            btManifoldPoint& pt = m->getContactPoint(j);
            pt.m_contactPointFlags &= ~kMet;
            const btScalar d = pt.getDistance();
            const btVector3& n = pt.m_normalWorldOnB;  // from body 1 towards body 0
            const btScalar closing = -(pointVelocity(o0, pt.getPositionWorldOnA()) - pointVelocity(o1, pt.getPositionWorldOnB())).dot(n);
            if (d > 0 && closing * dt < d) {
                pt.m_combinedRestitution = 0;  // not this step
                continue;
            }
            pt.m_contactPointFlags |= kMet;
            const btScalar e = closing >= kBounceThreshold ? bounciness(resolve(o0, pt.m_index0), resolve(o1, pt.m_index1)) : 0;
            if (d <= 0 || e == 0) {
                pt.m_combinedRestitution = e;  // a plain stop arrives exactly at the surface
                continue;
            }
            pt.m_combinedRestitution = e + d / (closing * dt);
            const btScalar im0 = o0->isStaticOrKinematicObject() ? 0 : btRigidBody::upcast(o0)->getInvMass();
            const btScalar im1 = o1->isStaticOrKinematicObject() ? 0 : btRigidBody::upcast(o1)->getInvMass();
            if (im0 + im1 <= 0) continue;
            const btVector3 back = n * ((1 + e) * d / (im0 + im1));
            if (im0 > 0) shiftBody(o0, -back * im0);
            if (im1 > 0) shiftBody(o1, back * im1);
        }
    }
}

bool keyLess(const PhysicsWorld::Contact& x, const PhysicsWorld::Contact& y) { return x.a != y.a ? x.a < y.a : x.b < y.b; }

struct RayHits : btCollisionWorld::RayResultCallback {
    struct Hit {
        const btCollisionObject* object;
        int index;
        btScalar fraction;
        btVector3 normal;
    };
    RayHits(bool all_, bool triggers_) : all(all_), triggers(triggers_) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!RayResultCallback::needsCollision(proxy)) return false;
        return triggers || static_cast<const btCollisionObject*>(proxy->m_clientObject)->hasContactResponse();
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const btVector3 n =
            normalInWorldSpace ? r.m_hitNormalLocal : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        Hit h{r.m_collisionObject, r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1, r.m_hitFraction, n};
        m_collisionObject = r.m_collisionObject;
        if (all) {
            hits.push_back(h);
            return m_closestHitFraction;
        }
        hits.assign(1, h);
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }
    bool all, triggers;
    std::vector<Hit> hits;
};

struct Overlaps : btCollisionWorld::ContactResultCallback {
    Overlaps(const btCollisionObject* probe_, bool triggers_) : probe(probe_), triggers(triggers_) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!ContactResultCallback::needsCollision(proxy)) return false;
        return triggers || static_cast<const btCollisionObject*>(proxy->m_clientObject)->hasContactResponse();
    }
    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* w0, int, int i0, const btCollisionObjectWrapper* w1, int,
                             int i1) override {
        const bool probeFirst = w0->getCollisionObject() == probe;
        ColliderProxy* p = resolve((probeFirst ? w1 : w0)->getCollisionObject(), probeFirst ? i1 : i0);
        if (p && std::find(found.begin(), found.end(), p) == found.end()) found.push_back(p);
        return 0;
    }
    const btCollisionObject* probe;
    bool triggers;
    std::vector<ColliderProxy*> found;
};

// Pairs that will never report (one body's own parts, one assembly's body-less parts) are kept out
// of the broadphase, so nothing tests them. The contact scan checks again, for later changes.
bool ignoredPair(const btCollisionObject* o0, const btCollisionObject* o1) {
    const auto* a = o0->getUserIndex() == ColliderProxy::kTag ? static_cast<const ColliderProxy*>(o0->getUserPointer()) : nullptr;
    const auto* b = o1->getUserIndex() == ColliderProxy::kTag ? static_cast<const ColliderProxy*>(o1->getUserPointer()) : nullptr;
    const auto* bodyOf0 = o0->getUserIndex() == BodyProxy::kTag ? static_cast<const BodyProxy*>(o0->getUserPointer()) : nullptr;
    const auto* bodyOf1 = o1->getUserIndex() == BodyProxy::kTag ? static_cast<const BodyProxy*>(o1->getUserPointer()) : nullptr;
    if (a && b)
        return a->attached ? a->attached == b->attached : !b->attached && sameAssembly(a->owner->gameObject(), b->owner->gameObject());
    if (a && bodyOf1) return a->attached == bodyOf1;
    if (b && bodyOf0) return b->attached == bodyOf0;
    return false;
}

struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) || !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        return !ignoredPair(static_cast<const btCollisionObject*>(p0->m_clientObject),
                            static_cast<const btCollisionObject*>(p1->m_clientObject));
    }
};

// The first surface a fast body's inner sphere would cross during its move. Shapes it already
// overlaps at the start are left to the contacts (a sweep from inside would pin it in place).
struct Sweep : btCollisionWorld::ClosestConvexResultCallback {
    Sweep(const btRigidBody& me_, const btVector3& from, const btVector3& to, btDispatcher& dispatcher_)
        : ClosestConvexResultCallback(from, to), me(&me_), dispatcher(&dispatcher_) {
        m_collisionFilterGroup = me_.getBroadphaseHandle()->m_collisionFilterGroup;
        m_collisionFilterMask = me_.getBroadphaseHandle()->m_collisionFilterMask;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return other != me && ClosestConvexResultCallback::needsCollision(proxy) && dispatcher->needsCollision(me, other) &&
               dispatcher->needsResponse(me, other);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        if (r.m_hitCollisionObject == me || !r.m_hitCollisionObject->hasContactResponse() || r.m_hitFraction <= 0) return 1;
        const btVector3 n =
            normalInWorldSpace ? r.m_hitNormalLocal : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (n.dot(m_convexToWorld - m_convexFromWorld) >= 0) return 1;  // moving away
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    const btRigidBody* me;
    btDispatcher* dispatcher;
};

}  // namespace

struct PhysicsWorld::Bullet {
    // Continuous collision by sweeping only: Bullet's speculative contacts carry no bounce, so a
    // fast ball would land softly and come off at a fraction of its speed.
    struct World : btDiscreteDynamicsWorld {
        using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
        void createPredictiveContacts(btScalar) override { releasePredictiveContacts(); }
        // Bullet's own integration, with a sweep that does not pin overlapping bodies.
        void integrateTransforms(btScalar dt) override {
            for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
                btRigidBody& body = *m_nonStaticRigidBodies[i];
                body.setHitFraction(1);
                if (!body.isActive() || body.isStaticOrKinematicObject()) continue;
                btTransform to;
                body.predictIntegratedTransform(dt, to);
                const btScalar motion2 = (to.getOrigin() - body.getWorldTransform().getOrigin()).length2();
                if (body.getCcdSquareMotionThreshold() > 0 && body.getCcdSquareMotionThreshold() < motion2) {
                    Sweep sweep(body, body.getWorldTransform().getOrigin(), to.getOrigin(), *getDispatcher());
                    btSphereShape inner(body.getCcdSweptSphereRadius());
                    btTransform end = to;
                    end.setBasis(body.getWorldTransform().getBasis());
                    convexSweepTest(&inner, body.getWorldTransform(), end, sweep);
                    if (sweep.hasHit() && sweep.m_closestHitFraction < 1)
                        body.predictIntegratedTransform(dt * sweep.m_closestHitFraction, to);
                }
                body.proceedToTransform(to);
            }
        }
        void solveConstraints(btContactSolverInfo& info) override {
            timeBounces(*getDispatcher(), info.m_timeStep);
            btDiscreteDynamicsWorld::solveConstraints(info);
        }
    };
    // Every pair keeps points from kSpeculative apart, whatever the shapes' sizes.
    struct Dispatcher : btCollisionDispatcher {
        using btCollisionDispatcher::btCollisionDispatcher;
        btPersistentManifold* getNewManifold(const btCollisionObject* b0, const btCollisionObject* b1) override {
            btPersistentManifold* m = btCollisionDispatcher::getNewManifold(b0, b1);
            m->setContactBreakingThreshold(kSpeculative);
            return m;
        }
    };
    btDefaultCollisionConfiguration config;
    Dispatcher dispatcher{&config};
    PairFilter filter;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    World world{&dispatcher, &broadphase, &solver, &config};
    btEmptyShape empty;

    void cleanPairs(btCollisionObject& o) {
        if (o.getBroadphaseHandle()) broadphase.getOverlappingPairCache()->cleanProxyFromPairs(o.getBroadphaseHandle(), &dispatcher);
    }
};

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), bt_(std::make_unique<Bullet>()) {
    gContactAddedCallback = combineMaterials;
    bt_->broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&bt_->filter);
    bt_->world.setGravity(bt(gravity_));
    bt_->world.setForceUpdateAllAabbs(false);
    bt_->world.getSolverInfo().m_restitutionVelocityThreshold = 0;  // timeBounces decides
}

PhysicsWorld::~PhysicsWorld() {
    for (auto& b : bodies_) {
        bt_->world.removeRigidBody(b->body.get());
        if (b->owner) b->owner->setProxy(nullptr, nullptr);
    }
    for (auto& p : colliders_) {
        takeOutAlone(*p);
        if (p->owner) p->owner->setProxy(nullptr, nullptr);
    }
    bodies_.clear();
    colliders_.clear();
}

btDiscreteDynamicsWorld& PhysicsWorld::bullet() { return bt_->world; }

void PhysicsWorld::setGravity(const Vec3& g) {
    gravity_ = g;
    bt_->world.setGravity(bt(g));
    for (auto& b : bodies_) {
        const bool falls = b->owner->useGravity() && !b->kinematic;
        b->body->setGravity(falls ? bt(g) : btVector3(0, 0, 0));
        if (falls) b->body->activate();
    }
}

// ---- colliders ----

ColliderProxy& PhysicsWorld::makeCollider(Collider& c) {
    auto p = std::make_unique<ColliderProxy>();
    p->owner = &c;
    p->id = nextId_++;
    p->trigger = c.isTrigger();
    p->material = c.material();
    p->scale = absScale(c.transform());
    p->shape = c.makeShape(p->scale);
    p->version = c.transform().version();
    ColliderProxy& ref = *p;
    colliders_.push_back(std::move(p));
    c.setProxy(&ref, this);
    return ref;
}

void PhysicsWorld::addCollider(Collider& c) {
    if (c.proxy()) return;
    reattach(makeCollider(c));
}

void PhysicsWorld::placeAlone(ColliderProxy& p) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(p.shape.get());
    o->setWorldTransform(colliderPose(*p.owner));
    o->setUserPointer(&p);
    o->setUserIndex(ColliderProxy::kTag);
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (p.trigger) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_KINEMATIC_OBJECT;
    } else {
        flags |= p.moved ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    }
    o->setCollisionFlags(flags);
    // Triggers stay awake so they notice sleeping bodies and static colliders alike.
    o->forceActivationState(p.trigger || p.moved ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    bt_->world.addCollisionObject(o.get(), p.trigger ? kTrigger : kStatic, p.trigger ? kAll : (kDynamic | kTrigger));
    p.object = std::move(o);
    p.version = p.owner->transform().version();
}

void PhysicsWorld::takeOutAlone(ColliderProxy& p) {
    if (!p.object) return;
    bt_->world.removeCollisionObject(p.object.get());
    p.object.reset();
}

BodyProxy* PhysicsWorld::findBody(const Collider& c, const BodyProxy* leaving) const {
    for (const Transform* t = &c.transform(); t; t = t->parent())
        if (auto* rb = t->gameObject().getComponent<Rigidbody>(); rb && rb->proxy() && rb->proxy() != leaving) return rb->proxy();
    return nullptr;
}

void PhysicsWorld::reattach(ColliderProxy& p, const BodyProxy* leaving) {
    BodyProxy* b = findBody(*p.owner, leaving);
    if (p.trigger && p.object && p.attached != b) takeOutAlone(p);  // back in below, paired anew
    p.attached = b;
    if (!p.trigger && b) {
        if (p.body == b) return;
        if (p.body) {
            leave(p);
        } else {
            takeOutAlone(p);
        }
        join(p, *b);
        return;
    }
    if (p.body) leave(p);
    if (!p.object) placeAlone(p);
}

void PhysicsWorld::join(ColliderProxy& p, BodyProxy& b) {
    p.body = &b;
    b.parts.push_back(&p);
    rebuildBody(b);
}

void PhysicsWorld::leave(ColliderProxy& p) {
    BodyProxy& b = *p.body;
    std::erase(b.parts, &p);
    p.body = nullptr;
    rebuildBody(b);
}

void PhysicsWorld::removeCollider(Collider& c) {
    ColliderProxy* p = c.proxy();
    if (!p) return;
    const std::uint64_t id = p->id;
    if (p->body) leave(*p);
    takeOutAlone(*p);
    std::erase_if(colliders_, [p](const std::unique_ptr<ColliderProxy>& q) { return q.get() == p; });
    c.setProxy(nullptr, nullptr);
    sendExits(id);
}

void PhysicsWorld::rebuildShape(ColliderProxy& p) {
    p.scale = absScale(p.owner->transform());
    std::unique_ptr<btCollisionShape> old = std::exchange(p.shape, p.owner->makeShape(p.scale));
    if (p.object) {
        p.object->setCollisionShape(p.shape.get());
        p.object->setWorldTransform(colliderPose(*p.owner));
        bt_->cleanPairs(*p.object);
        bt_->world.updateSingleAabb(p.object.get());
    }
    if (p.body) rebuildBody(*p.body);
}

void PhysicsWorld::colliderShapeChanged(Collider& c) {
    ColliderProxy* p = c.proxy();
    if (!p) return;
    if (p->trigger != c.isTrigger()) {
        // A different kind of contact: the old pairs end and new ones begin.
        removeCollider(c);
        addCollider(c);
        return;
    }
    rebuildShape(*p);
}

void PhysicsWorld::colliderMaterialChanged(Collider& c) {
    if (ColliderProxy* p = c.proxy()) p->material = c.material();
}

void PhysicsWorld::forget(ColliderProxy& p) {
    // Teardown: touch nothing but our own records.
    if (BodyProxy* b = p.body) {
        auto it = std::find(b->parts.begin(), b->parts.end(), &p);
        const auto i = static_cast<int>(it - b->parts.begin());
        if (b->compound) {
            b->compound->removeChildShapeByIndex(i);  // swaps the last child in, as we do
        } else {
            b->body->setCollisionShape(&bt_->empty);
        }
        *it = b->parts.back();
        b->parts.pop_back();
    }
    takeOutAlone(p);
    const std::uint64_t id = p.id;
    std::erase_if(colliders_, [&p](const std::unique_ptr<ColliderProxy>& q) { return q.get() == &p; });
    contacts_.takeInvolving(id);
}

Rigidbody* PhysicsWorld::attachedBody(const ColliderProxy& p) const { return p.attached ? p.attached->owner : nullptr; }

// ---- bodies ----

void PhysicsWorld::addBody(Rigidbody& rb) {
    if (rb.proxy()) return;
    auto owned = std::make_unique<BodyProxy>();
    BodyProxy& b = *owned;
    b.owner = &rb;
    btRigidBody::btRigidBodyConstructionInfo info(rb.mass(), nullptr, &bt_->empty);
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserPointer(&b);
    b.body->setUserIndex(BodyProxy::kTag);
    const btTransform start = bodyPose(rb.transform());
    b.body->setWorldTransform(start);
    b.body->setInterpolationWorldTransform(start);
    b.body->setLinearVelocity(bt(rb.heldVelocity));
    b.body->setAngularVelocity(bt(rb.heldAngularVelocity));
    b.version = rb.transform().version();
    b.scale = absScale(rb.transform());
    bodies_.push_back(std::move(owned));
    rb.setProxy(&b, this);
    for (auto& p : colliders_)
        if (p->owner->transform().isChildOf(rb.transform())) reattach(*p);
    applySettings(b);
}

void PhysicsWorld::removeBody(Rigidbody& rb) {
    BodyProxy* b = rb.proxy();
    if (!b) return;
    rb.heldVelocity = vec(b->body->getLinearVelocity());
    rb.heldAngularVelocity = vec(b->body->getAngularVelocity());
    bt_->world.removeRigidBody(b->body.get());
    std::vector<ColliderProxy*> affected;
    for (auto& p : colliders_)
        if (p->attached == b || p->body == b) affected.push_back(p.get());
    b->parts.clear();
    for (auto* p : affected) {
        if (p->body == b) p->body = nullptr;
        reattach(*p, b);
    }
    auto gone = eraseBody(*b);
    rb.setProxy(nullptr, nullptr);
}

void PhysicsWorld::forget(BodyProxy& b) {
    bt_->world.removeRigidBody(b.body.get());
    for (auto& p : colliders_) {
        if (p->body == &b) p->body = nullptr;
        if (p->attached == &b) p->attached = nullptr;
    }
    eraseBody(b);
}

std::unique_ptr<BodyProxy> PhysicsWorld::eraseBody(BodyProxy& b) {
    auto it = std::find_if(bodies_.begin(), bodies_.end(), [&b](const auto& q) { return q.get() == &b; });
    std::unique_ptr<BodyProxy> owned = std::move(*it);
    bodies_.erase(it);
    return owned;
}

void PhysicsWorld::bodySettingsChanged(Rigidbody& rb) {
    if (BodyProxy* b = rb.proxy()) applySettings(*b);
}

void PhysicsWorld::rebuildBody(BodyProxy& b) {
    const btTransform inv = bodyPose(b.owner->transform()).inverse();
    for (auto* p : b.parts) {
        p->local = inv * colliderPose(*p->owner);
        p->version = p->owner->transform().version();
    }
    std::unique_ptr<btCompoundShape> old = std::move(b.compound);
    btCollisionShape* shape = &bt_->empty;
    if (b.parts.size() == 1 && nearlyEqual(b.parts[0]->local, btTransform::getIdentity())) {
        // A plain shape: exact inertia, and continuous collision works only on convex shapes.
        shape = b.parts[0]->shape.get();
    } else if (!b.parts.empty()) {
        b.compound = std::make_unique<btCompoundShape>(false, static_cast<int>(b.parts.size()));
        for (auto* p : b.parts) b.compound->addChildShape(p->local, p->shape.get());
        shape = b.compound.get();
    }
    b.body->setCollisionShape(shape);
    applySettings(b);
    bt_->cleanPairs(*b.body);
}

void PhysicsWorld::applySettings(BodyProxy& b) {
    Rigidbody& rb = *b.owner;
    btRigidBody& body = *b.body;
    const bool inWorld = body.getBroadphaseHandle() != nullptr;
    if (inWorld) bt_->world.removeRigidBody(&body);
    b.kinematic = rb.isKinematic();

    btCollisionShape* shape = body.getCollisionShape();
    if (b.kinematic) {
        body.setMassProps(0, btVector3(0, 0, 0));
    } else {
        const float m = std::max(rb.mass(), 1e-6f);
        btVector3 inertia(0, 0, 0);
        if (shape != &bt_->empty) shape->calculateLocalInertia(m, inertia);
        body.setMassProps(m, inertia);
    }
    body.updateInertiaTensor();
    int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(flags);
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setDamping(0, 0);  // drag is ours
    body.setSleepingThresholds(kSleepLinear, kSleepAngular);

    const auto c = rb.constraints();
    using RC = RigidbodyConstraints;
    body.setLinearFactor(
        btVector3(any(c, RC::FreezePositionX) ? 0 : 1, any(c, RC::FreezePositionY) ? 0 : 1, any(c, RC::FreezePositionZ) ? 0 : 1));
    body.setAngularFactor(
        btVector3(any(c, RC::FreezeRotationX) ? 0 : 1, any(c, RC::FreezeRotationY) ? 0 : 1, any(c, RC::FreezeRotationZ) ? 0 : 1));

    float ccd = 0;
    if (!b.kinematic && shape != &bt_->empty && !b.compound && shape->isConvex())
        ccd = b.parts.front()->owner->innerRadius(b.parts.front()->scale);
    body.setCcdMotionThreshold(std::min(ccd, kSpeculative));
    body.setCcdSweptSphereRadius(0.9f * ccd);

    if (b.kinematic) {
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else if (body.getActivationState() == DISABLE_DEACTIVATION) {
        body.forceActivationState(ACTIVE_TAG);
    }
    body.activate(true);
    bt_->world.addRigidBody(&body, b.kinematic ? kKinematic : kDynamic, b.kinematic ? (kDynamic | kTrigger) : kAll);
    body.setGravity(rb.useGravity() && !b.kinematic ? bt(gravity_) : btVector3(0, 0, 0));
}

// ---- stepping ----

void PhysicsWorld::syncAlone(ColliderProxy& p) {
    const Transform& t = p.owner->transform();
    if (t.version() == p.version) return;
    p.version = t.version();
    const WorldPlace place = worldPlace(t, p.owner->center());
    if (!sameScale(place.scale, p.scale)) {
        rebuildShape(p);
    } else {
        p.object->setWorldTransform(place.pose);
    }
    if (!p.trigger && !p.moved) {
        // Moved by its transform: from now on it pushes and wakes bodies like a kinematic one.
        p.moved = true;
        p.object->setCollisionFlags((p.object->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                    btCollisionObject::CF_KINEMATIC_OBJECT);
        p.object->forceActivationState(DISABLE_DEACTIVATION);
    }
}

void PhysicsWorld::syncBody(BodyProxy& b) {
    const Transform& t = b.owner->transform();
    const bool moved = t.version() != b.version;
    bool partsMoved = false;
    for (auto* p : b.parts) partsMoved = partsMoved || p->owner->transform().version() != p->version;
    if (!moved && !partsMoved) return;
    const btTransform now = bodyPose(t);
    if (partsMoved) {
        const btTransform inv = now.inverse();
        bool reshape = false;
        std::vector<std::unique_ptr<btCollisionShape>> old;  // in use until the rebuild
        for (auto* p : b.parts) {
            const Transform& pt = p->owner->transform();
            if (pt.version() == p->version) continue;
            p->version = pt.version();
            if (!sameScale(absScale(pt), p->scale)) {
                p->scale = absScale(pt);
                old.push_back(std::exchange(p->shape, p->owner->makeShape(p->scale)));
                reshape = true;
            }
            reshape = reshape || !nearlyEqual(inv * colliderPose(*p->owner), p->local);
        }
        if (reshape) rebuildBody(b);
    }
    if (moved) {
        b.version = t.version();
        b.body->setWorldTransform(now);
        // A kinematic body keeps its previous pose there, so the step reads its velocity off the move.
        if (!b.kinematic) b.body->setInterpolationWorldTransform(now);
        b.body->activate(true);
    }
}

void PhysicsWorld::syncTransforms() {
    for (auto& p : colliders_)
        if (p->object) syncAlone(*p);
    for (auto& b : bodies_) syncBody(*b);
}

void PhysicsWorld::prepare(BodyProxy& b, float dt) {
    Rigidbody& rb = *b.owner;
    btRigidBody& body = *b.body;
    b.touched = false;
    b.bounceShift.setZero();
    if (!b.kinematic) {
        const btVector3 lf = body.getLinearFactor(), af = body.getAngularFactor();
        btVector3 v = body.getLinearVelocity(), w = body.getAngularVelocity();
        if (rb.pendingAcceleration != Vec3(0) || rb.pendingTorque != Vec3(0) || rb.pendingAngularAcceleration != Vec3(0)) {
            v += bt(rb.pendingAcceleration) * dt;
            w += (body.getInvInertiaTensorWorld() * bt(rb.pendingTorque) + bt(rb.pendingAngularAcceleration)) * dt;
            body.activate(true);
        }
        if (body.isActive()) {
            if (rb.drag() > 0) v *= 1 / (1 + rb.drag() * dt);
            if (rb.angularDrag() > 0) w *= 1 / (1 + rb.angularDrag() * dt);
            body.setLinearVelocity(v * lf);
            body.setAngularVelocity(w * af);
        }
    }
    rb.pendingAcceleration = rb.pendingTorque = rb.pendingAngularAcceleration = Vec3(0);
    b.velocityBefore = body.getLinearVelocity();
    b.originBefore = body.getWorldTransform().getOrigin();
}

void PhysicsWorld::writeBack(BodyProxy& b, float dt) {
    btRigidBody& body = *b.body;
    if (b.kinematic || !body.isActive()) return;
    btTransform& w = body.getWorldTransform();
    w.setOrigin(w.getOrigin() + b.bounceShift);
    if (!b.touched) {
        // The step integrates x += (v + g dt) dt; free flight should follow x + v dt + g dt²/2,
        // the arc the launch was aimed with. A move cut short by continuous collision is left alone.
        const btVector3 expected = b.originBefore + body.getLinearVelocity() * dt;
        if ((w.getOrigin() - expected).length2() < btScalar(1e-10))
            w.setOrigin(w.getOrigin() - body.getGravity() * body.getLinearFactor() * (btScalar(0.5) * dt * dt));
    }
    Transform& t = b.owner->transform();
    t.setPosition(vec(w.getOrigin()));
    t.setRotation(quat(w.getRotation()));
    b.version = t.version();
    for (auto* p : b.parts) p->version = p->owner->transform().version();
}

void PhysicsWorld::addPoints(btPersistentManifold& m) {
    const btCollisionObject* o0 = m.getBody0();
    const btCollisionObject* o1 = m.getBody1();
    if (o0->hasContactResponse() && o1->hasContactResponse()) {
        if (o0->getUserIndex() == BodyProxy::kTag) static_cast<BodyProxy*>(o0->getUserPointer())->touched = true;
        if (o1->getUserIndex() == BodyProxy::kTag) static_cast<BodyProxy*>(o1->getUserPointer())->touched = true;
    }
    Contact* chunk = nullptr;
    for (int j = 0; j < m.getNumContacts(); ++j) {
        const btManifoldPoint& pt = m.getContactPoint(j);
        ColliderProxy* pa = resolve(o0, pt.m_index0);
        ColliderProxy* pb = resolve(o1, pt.m_index1);
        if (!pa || !pb || pa == pb) continue;
        const bool trigger = pa->trigger || pb->trigger;
        if (trigger ? pt.getDistance() > 0 : pt.getDistance() > kContactOffset && !(pt.m_contactPointFlags & kMet)) continue;
        if (pa->attached ? pa->attached == pb->attached : !pb->attached && sameAssembly(pa->owner->gameObject(), pb->owner->gameObject()))
            continue;  // the broadphase may have paired them before a change of parents
        const bool swap = pa->id > pb->id;
        ColliderProxy* first = swap ? pb : pa;
        ColliderProxy* second = swap ? pa : pb;
        if (!chunk || chunk->a != first->id || chunk->b != second->id) {
            Contact c;
            c.a = first->id, c.b = second->id;
            c.first = first->owner, c.second = second->owner;
            c.trigger = trigger;
            c.pointBegin = static_cast<int>(rawPoints_.size());
            auto velocity = [](const ColliderProxy* p) { return p->attached ? vec(p->attached->velocityBefore) : Vec3(0); };
            c.relativeVelocity = velocity(second) - velocity(first);
            scratch_.push_back(c);
            chunk = &scratch_.back();
        }
        if (trigger) continue;
        const Vec3 n = vec(pt.m_normalWorldOnB);  // from body 1 towards body 0
        rawPoints_.push_back({vec((pt.m_positionWorldOnA + pt.m_positionWorldOnB) * btScalar(0.5)), swap ? -n : n});
        ++chunk->pointCount;
    }
}

void PhysicsWorld::collectContacts() {
    scratch_.clear();
    rawPoints_.clear();
    points_.clear();
    btCollisionDispatcher& d = bt_->dispatcher;
    for (int i = 0, n = d.getNumManifolds(); i < n; ++i) {
        btPersistentManifold* m = d.getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0) continue;
        addPoints(*m);
    }
    // One entry per pair, its points side by side (compound parts bring several manifolds).
    std::stable_sort(scratch_.begin(), scratch_.end(), keyLess);
    std::size_t out = 0;
    for (std::size_t i = 0; i < scratch_.size(); ++i) {
        Contact c = scratch_[i];
        const int begin = static_cast<int>(points_.size());
        points_.insert(points_.end(), rawPoints_.begin() + c.pointBegin, rawPoints_.begin() + c.pointBegin + c.pointCount);
        if (out > 0 && scratch_[out - 1].a == c.a && scratch_[out - 1].b == c.b) {
            scratch_[out - 1].pointCount += c.pointCount;
            continue;
        }
        c.pointBegin = begin;
        scratch_[out++] = c;
    }
    scratch_.resize(out);
}

void PhysicsWorld::fixedStep(float dt) {
    if (dt <= 0) return;
    syncTransforms();
    for (auto& b : bodies_) prepare(*b, dt);
    bt_->world.stepSimulation(dt, 0, dt);
    ++steps_;
    collectContacts();
    for (auto& b : bodies_) writeBack(*b, dt);
    contacts_.advance(
        scratch_, [](Contact&, const Contact&) {}, changes_);
    dispatch();
}

// ---- notifications ----

bool PhysicsWorld::registered(const Collider* c, std::uint64_t id) const {
    return c->handle()->object && c->proxy() && c->proxy()->id == id;
}

void PhysicsWorld::dispatch() {
    contacts_.deliver(
        changes_, [this](const Contact& c) { return registered(c.first, c.a) && registered(c.second, c.b); },
        [this](ContactChange change, const Contact& c) { deliver(change, c); });
}

void PhysicsWorld::sendExits(std::uint64_t id) {
    for (const Contact& c : contacts_.takeInvolving(id)) deliver(ContactChange::Exit, c);
}

void PhysicsWorld::deliver(ContactChange change, const Contact& c) {
    deliverSide(change, c, true);
    deliverSide(change, c, false);
}

void PhysicsWorld::deliverSide(ContactChange change, const Contact& c, bool firstSide) {
    Collider* self = firstSide ? c.first : c.second;
    Collider* other = firstSide ? c.second : c.first;
    if (!self->handle()->object || !other->handle()->object) return;
    if (change != ContactChange::Exit && (!registered(self, firstSide ? c.a : c.b) || !registered(other, firstSide ? c.b : c.a))) return;
    GameObject& own = self->gameObject();
    Rigidbody* body = self->attachedRigidbody();
    GameObject* bodyObject = body && &body->gameObject() != &own ? &body->gameObject() : nullptr;
    const int k = static_cast<int>(change);

    if (c.trigger) {
        static constexpr void (Component::*hooks[])(Collider&) = {&Component::onTriggerExit, &Component::onTriggerEnter,
                                                                  &Component::onTriggerStay};
        static constexpr const char* names[] = {"onTriggerExit", "onTriggerEnter", "onTriggerStay"};
        auto send = [&](GameObject& g) {
            if (change == ContactChange::Exit && isDying(g)) return;
            sendToComponents(g, names[k], [&](Component& r) { (r.*hooks[k])(*other); });
        };
        send(own);
        if (bodyObject) send(*bodyObject);
        return;
    }
    Collision col;
    col.collider = other;
    col.rigidbody = other->attachedRigidbody();
    col.gameObject = col.rigidbody ? &col.rigidbody->gameObject() : &other->gameObject();
    col.relativeVelocity = firstSide ? c.relativeVelocity : -c.relativeVelocity;
    if (change != ContactChange::Exit) {
        const float sign = firstSide ? 1.0f : -1.0f;
        for (int i = 0; i < c.pointCount; ++i) {
            const ContactPoint& p = points_[c.pointBegin + i];
            col.contacts.push_back({p.point, p.normal * sign});
        }
    }
    static constexpr void (Component::*hooks[])(const Collision&) = {&Component::onCollisionExit, &Component::onCollisionEnter,
                                                                     &Component::onCollisionStay};
    static constexpr const char* names[] = {"onCollisionExit", "onCollisionEnter", "onCollisionStay"};
    auto send = [&](GameObject& g) {
        if (change == ContactChange::Exit && isDying(g)) return;
        sendToComponents(g, names[k], [&](Component& r) { (r.*hooks[k])(col); });
    };
    send(own);
    if (bodyObject) send(*bodyObject);
}

// ---- queries ----

bool PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit* hit, bool hitTriggers) {
    auto hits = raycastAll(origin, direction, maxDistance, hitTriggers);
    if (hits.empty()) return false;
    if (hit) *hit = hits.front();
    return true;
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, bool hitTriggers) {
    std::vector<RaycastHit> out;
    const float len = glm::length(direction);
    if (!(len > 1e-12f) || !(maxDistance > 0)) return out;
    syncTransforms();
    bt_->world.updateAabbs();
    const float dist = std::min(maxDistance, kRayLimit);
    const Vec3 dir = direction / len;
    const btVector3 from = bt(origin), to = bt(origin + dir * dist);
    RayHits cb(true, hitTriggers);
    bt_->world.rayTest(from, to, cb);
    for (auto& h : cb.hits) {
        ColliderProxy* p = resolve(h.object, h.index);
        if (!p) continue;
        RaycastHit r;
        r.distance = static_cast<float>(h.fraction) * dist;
        r.point = origin + dir * r.distance;
        r.normal = glm::length(vec(h.normal)) > 0 ? glm::normalize(vec(h.normal)) : Vec3(0);
        r.collider = p->owner;
        r.rigidbody = attachedBody(*p);
        r.transform = &p->owner->transform();
        out.push_back(r);
    }
    std::stable_sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return out;
}

std::vector<Collider*> PhysicsWorld::overlapSphere(const Vec3& center, float radius, bool hitTriggers) {
    std::vector<Collider*> out;
    if (!(radius >= 0)) return out;
    syncTransforms();
    bt_->world.updateAabbs();
    btSphereShape sphere(std::max(radius, 1e-6f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(pose(center, Quat(1, 0, 0, 0)));
    Overlaps cb(&probe, hitTriggers);
    bt_->world.contactTest(&probe, cb);
    std::sort(cb.found.begin(), cb.found.end(), [](auto* a, auto* b) { return a->id < b->id; });
    for (auto* p : cb.found) out.push_back(p->owner);
    return out;
}

}  // namespace engine
