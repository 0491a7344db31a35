/*
 * Implements the 2D body component on top of a Box2D body that is reached through proxy_. Settings
 * are stored, clamped where needed, and announced through changed, which does nothing until the
 * body is in a world. Velocities go straight to the Box2D body, or are read from the held fields
 * while there is none. Angles are degrees on this side and radians in Box2D, so they are converted
 * at each crossing.
 */
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>

#include <box2d/box2d.h>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/physics/Body2DProxy.h"
#include "engine/physics/PhysicsWorld2D.h"

namespace engine {

[[maybe_unused]] static const bool typeNames = [] {
    // The numbers follow the order of the enumerators in RigidbodyType2D and must change with it.
    registerEnum<RigidbodyType2D>({{"Dynamic", 0}, {"Kinematic", 1}, {"Static", 2}});
    return true;
}();

LOBSHOT_REGISTER(Rigidbody2D, "Rigidbody2D")
    .property("bodyType", &Rigidbody2D::bodyType, &Rigidbody2D::setBodyType)
    .property("gravityScale", &Rigidbody2D::gravityScale, &Rigidbody2D::setGravityScale)
    .property("mass", &Rigidbody2D::mass, &Rigidbody2D::setMass)
    .property("drag", &Rigidbody2D::drag, &Rigidbody2D::setDrag)
    .property("angularDrag", &Rigidbody2D::angularDrag, &Rigidbody2D::setAngularDrag)
    .property("freezeRotation", &Rigidbody2D::freezeRotation, &Rigidbody2D::setFreezeRotation)
    .property("velocity", &Rigidbody2D::velocity, &Rigidbody2D::setVelocity)
    .property("angularVelocity", &Rigidbody2D::angularVelocity, &Rigidbody2D::setAngularVelocity);

Rigidbody2D::~Rigidbody2D() {
    // setProxy keeps world_ and proxy_ paired, so world_ can be used here.
    if (proxy_) world_->forget(*proxy_);
}

void Rigidbody2D::onEnable() { engine().system<PhysicsWorld2D>().addBody(*this); }

void Rigidbody2D::onDisable() {
    if (world_) world_->removeBody(*this);
}

void Rigidbody2D::changed() {
    if (world_) world_->bodySettingsChanged(*this);
}

void Rigidbody2D::setBodyType(RigidbodyType2D t) {
    if (type_ == t) return;
    type_ = t;
    changed();
}

void Rigidbody2D::setGravityScale(float s) {
    gravityScale_ = s;
    changed();
}

void Rigidbody2D::setMass(float m) {
    // Keeps the mass above zero, whatever the caller passes.
    mass_ = std::max(m, 1e-7f);
    changed();
}

void Rigidbody2D::setDrag(float d) {
    drag_ = std::max(d, 0.0f);
    changed();
}

void Rigidbody2D::setAngularDrag(float d) {
    angularDrag_ = std::max(d, 0.0f);
    changed();
}

void Rigidbody2D::setFreezeRotation(bool on) {
    freezeRotation_ = on;
    changed();
}

Vec2 Rigidbody2D::velocity() const {
    if (!proxy_) return heldVelocity;
    const b2Vec2 v = proxy_->body->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::setVelocity(const Vec2& v) {
    heldVelocity = v;
    // Box2D wakes the body itself when the new velocity isn't zero, so no extra call is needed
    // here. heldVelocity is updated in both cases.
    if (proxy_) proxy_->body->SetLinearVelocity({v.x, v.y});
}

float Rigidbody2D::angularVelocity() const { return proxy_ ? glm::degrees(proxy_->body->GetAngularVelocity()) : heldAngularVelocity; }

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    heldAngularVelocity = degreesPerSecond;
    // The held value stays in degrees while Box2D gets radians: 180 is passed on as about 3.14.
    if (proxy_) proxy_->body->SetAngularVelocity(glm::radians(degreesPerSecond));
}

Vec2 Rigidbody2D::position() const { return Vec2(transform().position()); }

float Rigidbody2D::rotation() const {
    // The angle is read from where the x axis points in the x–y plane, so it lies between -180 and
    // 180: a turn of 270 degrees reads as -90.
    const Vec3 x = transform().rotation() * Vec3(1, 0, 0);
    return glm::degrees(std::atan2(x.y, x.x));
}

// A 2D move keeps the transform's depth, so z is read back and passed on.
void Rigidbody2D::MovePosition(const Vec2& p) { transform().setPosition({p.x, p.y, transform().position().z}); }

// Replaces the whole rotation, so a tilt about x or y is lost.
void Rigidbody2D::MoveRotation(float degrees) { transform().setRotation(glm::angleAxis(glm::radians(degrees), Vec3(0, 0, 1))); }

}  // namespace engine
