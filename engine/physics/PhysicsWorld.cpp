#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/core/ComponentCast.h"
#include "engine/core/Engine.h"
#include "engine/physics/BodyProxy.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderProxy.h"
#include "engine/physics/PhysicsWorldBullet.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WorldPlace.h"

namespace engine {

PhysicsWorld::PhysicsWorld(Engine&) : bt_(std::make_unique<Bullet>()) { bt_->world.setGravity(bt(gravity_)); }

PhysicsWorld::~PhysicsWorld() {
    for (auto& b : bodies_) {
        bt_->world.removeRigidBody(b->body.get());
        if (b->owner) b->owner->setProxy(nullptr, nullptr);
    }
    for (auto& p : colliders_) {
        if (!p) continue;
        takeOutAlone(*p);
        if (p->owner) p->owner->setProxy(nullptr, nullptr);
    }
    for (auto& p : parked_)
        if (p->owner) p->owner->setProxy(nullptr, nullptr);
    bodies_.clear();
    colliders_.clear();
    parked_.clear();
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
    if (!p.moved) {
        // Moved by its transform: from now on a solid pushes and wakes bodies like a kinematic one.
        p.moved = true;
        if (!p.trigger)
            p.object->setCollisionFlags((p.object->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                        btCollisionObject::CF_KINEMATIC_OBJECT);
    }
    settle(p);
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
    // Only the colliders whose transforms moved, in the order they came.
    draining_.swap(moved_);
    for (auto& h : draining_) {
        auto* t = static_cast<Transform*>(h->object);
        if (!t) continue;
        t->moveSeen();
        for (auto& c : t->gameObject().components())
            if (auto* col = componentCast<Collider>(c.get()); col && col->proxy() && col->proxy()->object) toSync_.push_back(col->proxy());
    }
    draining_.clear();
    std::sort(toSync_.begin(), toSync_.end(), [](const ColliderProxy* a, const ColliderProxy* b) { return a->id < b->id; });
    for (auto* p : toSync_) syncAlone(*p);
    toSync_.clear();
    for (auto& b : bodies_) syncBody(*b);
}

// A body-less collider is awake for the step after it was placed or moved, to meet (and wake)
// what it reaches, then sleeps while it stays: a crowd of still colliders costs no step. A trigger
// riding a body stays awake; a solid never moved sleeps from the start.
bool PhysicsWorld::settles(const ColliderProxy& p) { return p.object && !(p.trigger && p.attached) && (p.trigger || p.moved); }

void PhysicsWorld::settle(ColliderProxy& p) {
    if (!settles(p)) return;
    p.object->forceActivationState(ACTIVE_TAG);
    // A flag, not a search of the list: a whole cheering stand moves in one step.
    if (!p.settling) settling_.push_back(&p);
    p.settling = true;
}

void PhysicsWorld::settleAlone() {
    for (auto* p : settling_) {
        p->settling = false;
        if (settles(*p)) p->object->forceActivationState(ISLAND_SLEEPING);
    }
    settling_.clear();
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

void PhysicsWorld::fixedStep(float dt) {
    if (dt <= 0) return;
    syncTransforms();
    for (auto& b : bodies_) prepare(*b, dt);
    bt_->world.stepSimulation(dt, 0, dt);
    ++steps_;
    collectContacts();
    settleAlone();  // before the reports: a collider made or moved by one is awake for the next step
    for (auto& b : bodies_) writeBack(*b, dt);
    contacts_.advance(
        scratch_, [](Contact&, const Contact&) {}, changes_);
    dispatch();
}

}  // namespace engine
