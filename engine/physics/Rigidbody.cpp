/*
 * Implements the 3D body component on top of a Bullet body that is reached through proxy_.
 * Enabling it asks the PhysicsWorld to add it; while proxy_ is null, velocities are read from and
 * written to the held fields instead. Mass, gravity, kinematic state and constraints are stored
 * first and then announced through changed, so the world finds the new value in place. Lasting
 * pushes add up in the pending fields, while impulses and velocity changes act on the Bullet body
 * at once.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/physics/BodyProxy.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// The lambda runs during static initialisation; the bool exists only to trigger it.
[[maybe_unused]] static const bool constraintNames = [] {
    using RC = RigidbodyConstraints;
    // The last three names are masks over the single flags: FreezePosition is 2 + 4 + 8 = 14, and
    // FreezeAll is 14 + 112 = 126.
    registerFlags<RC>({{"None", int(RC::None)},
                       {"FreezePositionX", int(RC::FreezePositionX)},
                       {"FreezePositionY", int(RC::FreezePositionY)},
                       {"FreezePositionZ", int(RC::FreezePositionZ)},
                       {"FreezeRotationX", int(RC::FreezeRotationX)},
                       {"FreezeRotationY", int(RC::FreezeRotationY)},
                       {"FreezeRotationZ", int(RC::FreezeRotationZ)},
                       {"FreezePosition", int(RC::FreezePosition)},
                       {"FreezeRotation", int(RC::FreezeRotation)},
                       {"FreezeAll", int(RC::FreezeAll)}});
    return true;
}();

LOBSHOT_REGISTER(Rigidbody, "Rigidbody")
    .property("mass", &Rigidbody::mass, &Rigidbody::setMass)
    .property("drag", &Rigidbody::drag, &Rigidbody::setDrag)
    .property("angularDrag", &Rigidbody::angularDrag, &Rigidbody::setAngularDrag)
    .property("useGravity", &Rigidbody::useGravity, &Rigidbody::setUseGravity)
    .property("isKinematic", &Rigidbody::isKinematic, &Rigidbody::setKinematic)
    .property("constraints", &Rigidbody::constraints, &Rigidbody::setConstraints)
    .property("freezeRotation", &Rigidbody::freezeRotation, &Rigidbody::setFreezeRotation)
    .property("velocity", &Rigidbody::velocity, &Rigidbody::setVelocity);

Rigidbody::~Rigidbody() {
    // setProxy sets and clears proxy_ and world_ together, so testing the one is enough to use the
    // other.
    if (proxy_) world_->forget(*proxy_);
}

void Rigidbody::onEnable() { engine().system<PhysicsWorld>().addBody(*this); }

void Rigidbody::onDisable() {
    // A null world_ means that the body isn't in a world, and there is nothing to remove.
    if (world_) world_->removeBody(*this);
}

void Rigidbody::changed() {
    if (world_) world_->bodySettingsChanged(*this);
}

Vec3 Rigidbody::velocity() const { return proxy_ ? vec(proxy_->body->getLinearVelocity()) : heldVelocity; }

void Rigidbody::setVelocity(const Vec3& v) {
    heldVelocity = v;
    if (!proxy_) return;
    proxy_->body->setLinearVelocity(bt(v));
    // Bullet doesn't wake a body when its velocity is set, so a sleeping one would ignore the new
    // speed. A zero velocity leaves a sleeper asleep.
    if (v != Vec3(0)) proxy_->body->activate(true);
}

Vec3 Rigidbody::angularVelocity() const { return proxy_ ? vec(proxy_->body->getAngularVelocity()) : heldAngularVelocity; }

void Rigidbody::setAngularVelocity(const Vec3& w) {
    heldAngularVelocity = w;
    if (!proxy_) return;
    proxy_->body->setAngularVelocity(bt(w));
    if (w != Vec3(0)) proxy_->body->activate(true);
}

void Rigidbody::setMass(float m) {
    // The mass must stay above zero because addForce divides by it. Clamping before the comparison
    // means that setting 0 twice reports only one change.
    m = std::max(m, 1e-7f);
    if (mass_ == m) return;
    mass_ = m;
    changed();
}

void Rigidbody::setDrag(float d) { drag_ = std::max(d, 0.0f); }
void Rigidbody::setAngularDrag(float d) { angularDrag_ = std::max(d, 0.0f); }

void Rigidbody::setUseGravity(bool on) {
    if (useGravity_ == on) return;
    useGravity_ = on;
    changed();
}

void Rigidbody::setKinematic(bool on) {
    if (kinematic_ == on) return;
    kinematic_ = on;
    // A body let go starts from rest rather than with the speed of its last scripted move.
    if (!on && proxy_) proxy_->body->setLinearVelocity(btVector3(0, 0, 0)), proxy_->body->setAngularVelocity(btVector3(0, 0, 0));
    changed();
}

void Rigidbody::setConstraints(RigidbodyConstraints c) {
    if (constraints_ == c) return;
    constraints_ = c;
    changed();
}

void Rigidbody::setFreezeRotation(bool on) {
    const int rotation = static_cast<int>(RigidbodyConstraints::FreezeRotation);
    const int c = static_cast<int>(constraints_);
    // Sets or clears all three rotation bits and leaves the position bits alone: 2 becomes 2 | 112
    // = 114, and switching off gives 2 again. Switching off also drops a lone axis flag such as
    // 16.
    setConstraints(static_cast<RigidbodyConstraints>(on ? c | rotation : c & ~rotation));
}

void Rigidbody::addVelocity(const Vec3& dv) {
    if (!proxy_) {
        heldVelocity += dv;
        return;
    }
    // A kinematic body isn't moved by pushes, so the change is dropped.
    if (kinematic_) return;
    btRigidBody& b = *proxy_->body;
    // setLinearVelocity doesn't apply the linear factor itself, so the change is scaled here; an
    // axis whose factor is 0 gains no speed.
    b.setLinearVelocity(b.getLinearVelocity() + bt(dv) * b.getLinearFactor());
    b.activate(true);
}

// Force and Impulse divide by the mass, the other two modes don't. With mass 2 and a force of 10,
// Force adds 5 to the pending acceleration, whereas Impulse changes the velocity by 5 at once.
// Repeated calls in the pending modes add up.
void Rigidbody::addForce(const Vec3& force, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
            pendingAcceleration += force / mass_;
            break;
        case ForceMode::Acceleration:
            pendingAcceleration += force;
            break;
        case ForceMode::Impulse:
            addVelocity(force / mass_);
            break;
        case ForceMode::VelocityChange:
            addVelocity(force);
            break;
    }
}

void Rigidbody::addTorque(const Vec3& torque, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
            // The torque is stored undivided, in a field apart from the angular acceleration,
            // because turning it into one takes the body's inertia.
            pendingTorque += torque;
            break;
        case ForceMode::Acceleration:
            pendingAngularAcceleration += torque;
            break;
        case ForceMode::Impulse:
        case ForceMode::VelocityChange:
            if (!proxy_) {
                heldAngularVelocity += torque;
                break;
            }
            if (kinematic_) break;
            // applyTorqueImpulse brings in the inverse inertia and the angular factor itself. A
            // plain velocity change skips the inertia and has to apply the factor by hand.
            if (mode == ForceMode::Impulse) {
                proxy_->body->applyTorqueImpulse(bt(torque));
            } else {
                proxy_->body->setAngularVelocity(proxy_->body->getAngularVelocity() + bt(torque) * proxy_->body->getAngularFactor());
            }
            proxy_->body->activate(true);
            break;
    }
}

Vec3 Rigidbody::position() const { return transform().position(); }
Quat Rigidbody::rotation() const { return transform().rotation(); }
// Moves go through the transform, as do the position and rotation getters, so a read right after a
// move gives the new place.
void Rigidbody::movePosition(const Vec3& p) { transform().setPosition(p); }
void Rigidbody::moveRotation(const Quat& q) { transform().setRotation(q); }

void Rigidbody::sleep() {
    if (!proxy_ || kinematic_) return;
    proxy_->body->setLinearVelocity(btVector3(0, 0, 0));
    proxy_->body->setAngularVelocity(btVector3(0, 0, 0));
    // The plain setActivationState would be ignored on a body whose deactivation is disabled; the
    // forced call isn't. The velocities are cleared first so that the body doesn't wake with its
    // old speed.
    proxy_->body->forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::wakeUp() {
    if (proxy_) proxy_->body->activate(true);
}

// A kinematic body, or one without a proxy, counts as awake.
bool Rigidbody::isSleeping() const { return proxy_ && !kinematic_ && !proxy_->body->isActive(); }

}  // namespace engine
