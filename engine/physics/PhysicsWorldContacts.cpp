/*
 * Turns Bullet's contact manifolds into one entry per touching collider pair and reports changes
 * to the components on both sides. collectContacts has addPoints write raw entries to scratch_ and
 * rawPoints_, then sorts and merges them, leaving each pair's points together in points_. dispatch
 * passes the changes to deliver, while sendExits reports at once for a collider that is leaving. A
 * contact's point range is an index into points_, so it holds only until the next collection.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/physics/BodyProxy.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderProxy.h"
#include "engine/physics/PhysicsWorldBullet.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WorldPlace.h"
#include "engine/physics/ComponentMessage.h"
#include "engine/physics/PairRules.h"

// This step's touching pairs, and their reports to both sides.

namespace engine {
namespace {

// Orders by a, then b, so (1, 9) comes before (2, 3) and entries of the same pair end up next to
// each other.
bool keyLess(const PhysicsWorld::Contact& x, const PhysicsWorld::Contact& y) { return x.a != y.a ? x.a < y.a : x.b < y.b; }

}  // namespace

void PhysicsWorld::addPoints(btPersistentManifold& m) {
    const btCollisionObject* o0 = m.getBody0();
    const btCollisionObject* o1 = m.getBody1();
    if (o0->hasContactResponse() && o1->hasContactResponse()) {
        // Set before any distance check, so a body also counts as touched by points still a little
        // apart.
        if (o0->getUserIndex() == BodyProxy::kTag) static_cast<BodyProxy*>(o0->getUserPointer())->touched = true;
        if (o1->getUserIndex() == BodyProxy::kTag) static_cast<BodyProxy*>(o1->getUserPointer())->touched = true;
    }
    // Points into scratch_, which may move when it grows, so it is set again after each push_back.
    Contact* chunk = nullptr;
    for (int j = 0; j < m.getNumContacts(); ++j) {
        const btManifoldPoint& pt = m.getContactPoint(j);
        ColliderProxy* pa = resolve(o0, pt.m_index0);
        ColliderProxy* pb = resolve(o1, pt.m_index1);
        if (!pa || !pb || pa == pb) continue;
        const bool trigger = pa->trigger || pb->trigger;
        // Triggers need overlap. Solids count up to 0.01 apart, or further if marked kMet: a point
        // 0.03 apart is reported only when its surfaces meet during this step.
        if (trigger ? pt.getDistance() > 0 : pt.getDistance() > kContactOffset && !(pt.m_contactPointFlags & kMet)) continue;
        if (pa->attached ? pa->attached == pb->attached : !pb->attached && sameAssembly(pa->owner->gameObject(), pb->owner->gameObject()))
            continue;  // the broadphase may have paired them before a change of parents
        // The lower id goes first, so a pair has one key whichever order Bullet holds it in: 7 and
        // 3 become (3, 7).
        const bool swap = pa->id > pb->id;
        ColliderProxy* first = swap ? pb : pa;
        ColliderProxy* second = swap ? pa : pb;
        // Compound parts can alternate within a manifold, so one pair may open several entries;
        // collectContacts merges them.
        if (!chunk || chunk->a != first->id || chunk->b != second->id) {
            Contact c;
            c.a = first->id, c.b = second->id;
            c.first = first->owner, c.second = second->owner;
            c.trigger = trigger;
            c.pointBegin = static_cast<int>(rawPoints_.size());
            auto velocity = [](const ColliderProxy* p) { return p->attached ? vec(p->attached->velocityBefore) : Vec3(0); };
            // Second minus first, from velocityBefore, with zero for a collider that has no body.
            // If the first falls at -4 onto a fixed second, this gives +4.
            c.relativeVelocity = velocity(second) - velocity(first);
            scratch_.push_back(c);
            chunk = &scratch_.back();
        }
        // A trigger pair is recorded without points, so its pointCount stays 0.
        if (trigger) continue;
        const Vec3 n = vec(pt.m_normalWorldOnB);  // from body 1 towards body 0
        // The point lies midway between the two surfaces. After the flip the normal points from
        // second towards first, whichever was Bullet's body 0.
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
        // A copy, because entries are written back into the same list; out never passes i, so
        // unread ones are not overwritten.
        Contact c = scratch_[i];
        const int begin = static_cast<int>(points_.size());
        points_.insert(points_.end(), rawPoints_.begin() + c.pointBegin, rawPoints_.begin() + c.pointBegin + c.pointCount);
        if (out > 0 && scratch_[out - 1].a == c.a && scratch_[out - 1].b == c.b) {
            // Sorted order put these points right behind the earlier ones. Entries of 3 and 1
            // points for one pair become a single entry of 4, with the first one's velocity.
            scratch_[out - 1].pointCount += c.pointCount;
            continue;
        }
        c.pointBegin = begin;
        scratch_[out++] = c;
    }
    scratch_.resize(out);
}

// ---- notifications ----

bool PhysicsWorld::registered(const Collider* c, std::uint64_t id) const {
    // The id must match as well: a collider switched off and on again has a new id, so a contact
    // from before no longer counts as its own.
    return c->handle()->object && c->proxy() && c->proxy()->id == id;
}

void PhysicsWorld::dispatch() {
    contacts_.deliver(
        changes_, [this](const Contact& c) { return registered(c.first, c.a) && registered(c.second, c.b); },
        [this](ContactChange change, const Contact& c) { deliver(change, c); });
}

void PhysicsWorld::sendExits(std::uint64_t id) {
    // The pairs are taken out of contacts_ before any hook runs.
    for (const Contact& c : contacts_.takeInvolving(id)) deliver(ContactChange::Exit, c);
}

// The sides are told one after the other, and deliverSide checks both colliders each time, since
// the first side's hooks may have removed one.
void PhysicsWorld::deliver(ContactChange change, const Contact& c) {
    deliverSide(change, c, true);
    deliverSide(change, c, false);
}

void PhysicsWorld::deliverSide(ContactChange change, const Contact& c, bool firstSide) {
    Collider* self = firstSide ? c.first : c.second;
    Collider* other = firstSide ? c.second : c.first;
    if (!self->handle()->object || !other->handle()->object) return;
    // Exits skip this check because removeCollider sends them after the collider has been parked.
    if (change != ContactChange::Exit && (!registered(self, firstSide ? c.a : c.b) || !registered(other, firstSide ? c.b : c.a))) return;
    GameObject& own = self->gameObject();
    Rigidbody* body = self->attachedRigidbody();
    // Null when the body sits on the collider's own object, which would otherwise be told twice.
    GameObject* bodyObject = body && &body->gameObject() != &own ? &body->gameObject() : nullptr;
    const int k = static_cast<int>(change);

    if (c.trigger) {
        // Indexed by the value of ContactChange, so the order here and in names must match that
        // enum.
        static constexpr void (Component::*hooks[])(Collider&) = {&Component::onTriggerExit, &Component::onTriggerEnter,
                                                                  &Component::onTriggerStay};
        static constexpr const char* names[] = {"onTriggerExit", "onTriggerEnter", "onTriggerStay"};
        auto send = [&](GameObject& g) {
            // An object being destroyed gets no exits; enter and stay are not held back here.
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
    // Gives each side the other's velocity minus its own.
    col.relativeVelocity = firstSide ? c.relativeVelocity : -c.relativeVelocity;
    // An exit carries no points, because its range belongs to an earlier step whose points may
    // already be replaced.
    if (change != ContactChange::Exit) {
        const float sign = firstSide ? 1.0f : -1.0f;
        for (int i = 0; i < c.pointCount; ++i) {
            const ContactPoint& p = points_[c.pointBegin + i];
            // The stored normal points towards first; the sign turns it so that each side gets one
            // pointing towards itself.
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

}  // namespace engine
