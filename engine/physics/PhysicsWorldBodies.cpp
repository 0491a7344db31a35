/*
 * Keeps the physics records in step with colliders and rigidbodies as they are switched on and
 * off, changed or torn down. A collider gets a proxy from makeCollider, then reattach decides its
 * form: a solid under a body becomes one of that body's parts, while a trigger, or a solid with no
 * body above it, gets a collision object of its own. Joining or leaving a body runs through
 * rebuildBody, which picks the shape and calls applySettings to add the body to Bullet afresh.
 * Switched-off colliders wait in parked_ until makeCollider takes them back.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/physics/BodyProxy.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderProxy.h"
#include "engine/physics/PhysicsWorldBullet.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WorldPlace.h"

// Which collider is alone, which is part of which body, and their Bullet objects.

namespace engine {

// ---- colliders ----

ColliderProxy& PhysicsWorld::makeCollider(Collider& c, const Vec3& scale) {
    std::unique_ptr<ColliderProxy> p = unpark(c);
    if (!p) {
        p = std::make_unique<ColliderProxy>();
        p->owner = &c;
        c.transform().watchMoves(&moved_);
    }
    // A parked one comes back as a new one would: a new id, at the end, not moved yet.
    p->id = nextId_++;
    // The index the push_back below will give it. While parked, the same field is an index into
    // parked_ instead.
    p->slot = colliders_.size();
    p->trigger = c.isTrigger();
    p->material = c.material();
    // A kept shape is reused only at exactly the same scale; colliderShapeChanged empties a parked
    // one to force a new shape here.
    if (!p->shape || scale != p->scale) p->shape = c.makeShape(scale);
    p->scale = scale;
    p->version = c.transform().version();
    p->moved = false;
    ColliderProxy& ref = *p;
    colliders_.push_back(std::move(p));
    c.setProxy(&ref, this);
    return ref;
}

// Fills the gap with the last entry, so parked_ has no holes. With four parked and slot 1 taken,
// entry 3 moves to slot 1 and its slot is corrected.
std::unique_ptr<ColliderProxy> PhysicsWorld::unpark(Collider& c) {
    ColliderProxy* kept = c.parkedProxy();
    if (!kept) return nullptr;
    const std::size_t slot = kept->slot;
    std::unique_ptr<ColliderProxy> owned = std::move(parked_[slot]);
    if (slot + 1 != parked_.size()) {
        parked_[slot] = std::move(parked_.back());
        parked_[slot]->slot = slot;
    }
    parked_.pop_back();
    return owned;
}

// Switched off: out of the world, but its shape and Bullet object are kept for when it comes back.
void PhysicsWorld::park(ColliderProxy& p) {
    p.attached = nullptr;
    // release finds the proxy through p.slot, so the slot may be overwritten only afterwards.
    std::unique_ptr<ColliderProxy> owned = release(p);
    p.slot = parked_.size();
    parked_.push_back(std::move(owned));
    p.owner->setProxy(&p, this, true);
}

void PhysicsWorld::addCollider(Collider& c) {
    if (c.proxy()) return;
    const WorldPlace place = worldPlace(c.transform(), c.center());  // read once for shape and pose
    reattach(makeCollider(c, place.scale), nullptr, &place.pose);
}

// Needs p.shape, p.trigger, p.moved and p.attached to be set already, since flags, activation and
// filters follow from them. Without a pose it is worked out from the owner.
void PhysicsWorld::placeAlone(ColliderProxy& p, const btTransform* pose) {
    std::unique_ptr<btCollisionObject> o = std::move(p.spare);
    if (o) {
        // Made anew where the last one was: a fresh object without the allocation.
        std::destroy_at(o.get());
        std::construct_at(o.get());
    } else {
        o = std::make_unique<btCollisionObject>();
    }
    o->setCollisionShape(p.shape.get());
    o->setWorldTransform(pose ? *pose : colliderPose(*p.owner));
    o->setUserPointer(&p);
    o->setUserIndex(ColliderProxy::kTag);
    // Bullet calls the contact-added callback only for objects with this flag; without it the
    // materials would not be averaged per collider.
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (p.trigger) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_KINEMATIC_OBJECT;
    } else {
        flags |= p.moved ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    }
    o->setCollisionFlags(flags);
    // A trigger moving with a body stays awake. Any other is awake for its first step, to meet
    // what it was placed over, then sleeps: whatever moves into it later is awake itself.
    o->forceActivationState(p.trigger && p.attached ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    // Both sides' masks must accept the other's group. A lone solid leaves out kStatic and
    // kKinematic, so it pairs with dynamic bodies and triggers only.
    bt_->world.addCollisionObject(o.get(), p.trigger ? kTrigger : kStatic, p.trigger ? kAll : (kDynamic | kTrigger));
    p.object = std::move(o);
    p.version = p.owner->transform().version();
    settle(p);
}

void PhysicsWorld::takeOutAlone(ColliderProxy& p) {
    if (!p.object) return;
    bt_->world.removeCollisionObject(p.object.get());
    // Bullet has let go of the object by now; placeAlone reuses its memory next time.
    p.spare = std::move(p.object);
}

// The nearest body wins, starting at the collider's own object. Rigidbodies without a proxy are
// passed over, and so is the one leaving, which still has its proxy while removeBody runs.
BodyProxy* PhysicsWorld::findBody(const Collider& c, const BodyProxy* leaving) const {
    // With a few bodies, comparing with their objects beats casting every component up the tree.
    constexpr std::size_t kFewBodies = 16;
    const bool few = bodies_.size() <= kFewBodies;
    for (const Transform* t = &c.transform(); t; t = t->parent()) {
        if (few && std::none_of(bodies_.begin(), bodies_.end(), [t](const auto& b) { return &b->owner->transform() == t; })) continue;
        if (auto* rb = t->gameObject().getComponent<Rigidbody>(); rb && rb->proxy() && rb->proxy() != leaving) return rb->proxy();
    }
    return nullptr;
}

// Safe to repeat: a solid already in the right body, or a lone collider that already has its
// object, is left as it is.
void PhysicsWorld::reattach(ColliderProxy& p, const BodyProxy* leaving, const btTransform* pose) {
    BodyProxy* b = findBody(*p.owner, leaving);
    if (p.trigger && p.object && p.attached != b) takeOutAlone(p);  // back in below, paired anew
    // Set before placeAlone, which reads it to decide whether a trigger stays awake. Triggers
    // record their body here too, but never become parts of it.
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
    if (!p.object) placeAlone(p, pose);
}

void PhysicsWorld::join(ColliderProxy& p, BodyProxy& b) {
    p.body = &b;
    b.parts.push_back(&p);
    rebuildBody(b);
}

void PhysicsWorld::leave(ColliderProxy& p) {
    // Taken before p.body is cleared, as the body still has to be rebuilt without this part.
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
    park(*p);
    // Comes last because it runs component hooks, which should find the collider already out of
    // the world.
    sendExits(id);
}

void PhysicsWorld::rebuildShape(ColliderProxy& p) {
    p.scale = absScale(p.owner->transform());
    // The old shape lives until the return: the collision object or the body's compound still
    // points at it until replaced below.
    std::unique_ptr<btCollisionShape> old = std::exchange(p.shape, p.owner->makeShape(p.scale));
    if (p.object) {
        p.object->setCollisionShape(p.shape.get());
        p.object->setWorldTransform(colliderPose(*p.owner));
        bt_->cleanPairs(*p.object);
        // The world does not refresh the bounds of sleeping objects by itself, so a resized one
        // would keep its old box.
        bt_->world.updateSingleAabb(p.object.get());
        settle(p);
    }
    if (p.body) rebuildBody(*p.body);
}

void PhysicsWorld::colliderShapeChanged(Collider& c) {
    ColliderProxy* p = c.proxy();
    if (ColliderProxy* kept = c.parkedProxy()) kept->shape.reset();  // made anew when it comes back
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
    if (p.owner->parkedProxy() == &p) {
        // The returned owner is dropped at once, which destroys the proxy.
        unpark(*p.owner);
        return;
    }
    if (BodyProxy* b = p.body) {
        auto it = std::find(b->parts.begin(), b->parts.end(), &p);
        const auto i = static_cast<int>(it - b->parts.begin());
        if (b->compound) {
            // Child i of the compound must stay parts[i], because resolve looks parts up by child
            // index. Removing A from A, B, C leaves C, B in both.
            b->compound->removeChildShapeByIndex(i);  // swaps the last child in, as we do
        } else {
            // With no compound the body points straight at this collider's shape, which is about
            // to be freed.
            b->body->setCollisionShape(&bt_->empty);
        }
        *it = b->parts.back();
        b->parts.pop_back();
    }
    takeOutAlone(p);
    // Copied out because dropCollider destroys p. The contacts taken below are discarded, so no
    // exits are sent.
    const std::uint64_t id = p.id;
    dropCollider(p);
    contacts_.takeInvolving(id);
}

void PhysicsWorld::dropCollider(ColliderProxy& p) { release(p); }

// Leaves a null in colliders_, so loops over it must skip empty entries. The list is compacted, in
// order, once more than half is holes: with ten entries the fifth hole stays (10 > 10 fails), the
// sixth closes them all and four remain.
std::unique_ptr<ColliderProxy> PhysicsWorld::release(ColliderProxy& p) {
    if (p.settling) std::erase(settling_, &p);
    p.settling = false;
    std::unique_ptr<ColliderProxy> owned = std::move(colliders_[p.slot]);
    if (++holes_ * 2 > colliders_.size()) {
        std::erase_if(colliders_, [](const std::unique_ptr<ColliderProxy>& q) { return !q; });
        for (std::size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->slot = i;
        holes_ = 0;
    }
    return owned;
}

Rigidbody* PhysicsWorld::attachedBody(const ColliderProxy& p) const { return p.attached ? p.attached->owner : nullptr; }

// ---- bodies ----

void PhysicsWorld::addBody(Rigidbody& rb) {
    if (rb.proxy()) return;
    auto owned = std::make_unique<BodyProxy>();
    BodyProxy& b = *owned;
    b.owner = &rb;
    // Starts with the empty shape and no motion state, so the pose is set by hand below; parts
    // bring the real shape through join.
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
    // Must precede the loop, since findBody recognises a body by its proxy. A collider with a
    // nearer body above it still stays with that one.
    rb.setProxy(&b, this);
    for (auto& p : colliders_)
        if (p && p->owner->transform().isChildOf(rb.transform())) reattach(*p);
    // Also puts a body without any parts into the world.
    applySettings(b);
}

void PhysicsWorld::removeBody(Rigidbody& rb) {
    BodyProxy* b = rb.proxy();
    if (!b) return;
    // Kept on the component so that addBody can give the velocities back.
    rb.heldVelocity = vec(b->body->getLinearVelocity());
    rb.heldAngularVelocity = vec(b->body->getAngularVelocity());
    bt_->world.removeRigidBody(b->body.get());
    std::vector<ColliderProxy*> affected;
    for (auto& p : colliders_)
        if (p && (p->attached == b || p->body == b)) affected.push_back(p.get());
    // Emptying the parts and clearing p->body keeps reattach from calling leave, whose rebuild
    // would add this body to the world again.
    b->parts.clear();
    for (auto* p : affected) {
        if (p->body == b) p->body = nullptr;
        reattach(*p, b);
    }
    // Holds the proxy until the return, so rb does not point at a freed one before setProxy clears
    // it.
    auto gone = eraseBody(*b);
    rb.setProxy(nullptr, nullptr);
}

// Unlike removeBody, this only clears the colliders' pointers: nothing is reattached and no
// velocity is kept.
void PhysicsWorld::forget(BodyProxy& b) {
    bt_->world.removeRigidBody(b.body.get());
    for (auto& p : colliders_) {
        if (!p) continue;
        if (p->body == &b) p->body = nullptr;
        if (p->attached == &b) p->attached = nullptr;
    }
    eraseBody(b);
}

// Hands ownership to the caller, who decides how long the proxy lives on. The body must be in
// bodies_.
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
        // Relative to the body: with an unrotated body at (0, 5, 0), a part at (1, 5, 0) gets the
        // offset (1, 0, 0).
        p->local = inv * colliderPose(*p->owner);
        p->version = p->owner->transform().version();
    }
    // Kept alive until the body has its new shape, as Bullet holds only a plain pointer.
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
    // Inertia and continuous collision depend on the shape, so they are worked out again after it
    // is set.
    applySettings(b);
    bt_->cleanPairs(*b.body);
}

void PhysicsWorld::applySettings(BodyProxy& b) {
    Rigidbody& rb = *b.owner;
    btRigidBody& body = *b.body;
    const bool inWorld = body.getBroadphaseHandle() != nullptr;
    // Bullet reads the filter groups, and whether a body is static, when it is added, so changes
    // need a fresh add.
    if (inWorld) bt_->world.removeRigidBody(&body);
    b.kinematic = rb.isKinematic();

    btCollisionShape* shape = body.getCollisionShape();
    if (b.kinematic) {
        body.setMassProps(0, btVector3(0, 0, 0));
    } else {
        // Bullet takes a mass of zero to mean static, so a dynamic body keeps at least a tiny one.
        const float m = std::max(rb.mass(), 1e-6f);
        btVector3 inertia(0, 0, 0);
        // The empty shape has no inertia to compute. It stays zero, which Bullet treats as a body
        // that torques cannot turn.
        if (shape != &bt_->empty) shape->calculateLocalInertia(m, inertia);
        body.setMassProps(m, inertia);
    }
    body.updateInertiaTensor();
    // Runs after setMassProps, which marks a body of zero mass as static; a kinematic one must
    // lose that mark.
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
    // A non-empty shape without a compound means exactly one part, so front() is valid. Kinematic,
    // compound and non-convex bodies keep 0, which turns the sweep off.
    if (!b.kinematic && shape != &bt_->empty && !b.compound && shape->isConvex())
        ccd = b.parts.front()->owner->innerRadius(b.parts.front()->scale);
    // An inner radius of 0.5 gives a threshold of 0.05 and a swept sphere of 0.45: moves longer
    // than 0.05 in a step are swept.
    body.setCcdMotionThreshold(std::min(ccd, kSpeculative));
    body.setCcdSweptSphereRadius(0.9f * ccd);

    if (b.kinematic) {
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else if (body.getActivationState() == DISABLE_DEACTIVATION) {
        // Only the forced call leaves DISABLE_DEACTIVATION, so a body that stops being kinematic
        // can sleep again.
        body.forceActivationState(ACTIVE_TAG);
    }
    body.activate(true);
    bt_->world.addRigidBody(&body, b.kinematic ? kKinematic : kDynamic, b.kinematic ? (kDynamic | kTrigger) : kAll);
    // World gravity is disabled by flag above, so each body gets its own here, after the mass it
    // is multiplied by.
    body.setGravity(rb.useGravity() && !b.kinematic ? bt(gravity_) : btVector3(0, 0, 0));
}

}  // namespace engine
