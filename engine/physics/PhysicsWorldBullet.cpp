#include "engine/physics/PhysicsWorldBullet.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BodyProxy.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderProxy.h"
#include "engine/physics/PairRules.h"

namespace engine {
namespace {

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

ColliderProxy* resolve(const btCollisionObject* o, int index) {
    if (o->getUserIndex() == ColliderProxy::kTag) return static_cast<ColliderProxy*>(o->getUserPointer());
    if (o->getUserIndex() != BodyProxy::kTag) return nullptr;
    auto* b = static_cast<BodyProxy*>(o->getUserPointer());
    if (b->parts.empty()) return nullptr;
    if (b->compound && index >= 0 && index < static_cast<int>(b->parts.size())) return b->parts[index];
    return b->parts.front();
}

PhysicsWorld::Bullet::Bullet() {
    gContactAddedCallback = combineMaterials;
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    world.setForceUpdateAllAabbs(false);
    world.getSolverInfo().m_restitutionVelocityThreshold = 0;  // timeBounces decides
}

void PhysicsWorld::Bullet::cleanPairs(btCollisionObject& o) {
    if (o.getBroadphaseHandle()) broadphase.getOverlappingPairCache()->cleanProxyFromPairs(o.getBroadphaseHandle(), &dispatcher);
}

// Bullet's own integration, with a sweep that does not pin overlapping bodies.
void PhysicsWorld::Bullet::World::integrateTransforms(btScalar dt) {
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
            if (sweep.hasHit() && sweep.m_closestHitFraction < 1) body.predictIntegratedTransform(dt * sweep.m_closestHitFraction, to);
        }
        body.proceedToTransform(to);
    }
}

void PhysicsWorld::Bullet::World::solveConstraints(btContactSolverInfo& info) {
    timeBounces(*getDispatcher(), info.m_timeStep);
    btDiscreteDynamicsWorld::solveConstraints(info);
}

btPersistentManifold* PhysicsWorld::Bullet::Dispatcher::getNewManifold(const btCollisionObject* b0, const btCollisionObject* b1) {
    btPersistentManifold* m = btCollisionDispatcher::getNewManifold(b0, b1);
    m->setContactBreakingThreshold(kSpeculative);
    return m;
}

bool PhysicsWorld::Bullet::PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) || !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
        return false;
    return !ignoredPair(static_cast<const btCollisionObject*>(p0->m_clientObject),
                        static_cast<const btCollisionObject*>(p1->m_clientObject));
}

}  // namespace engine
