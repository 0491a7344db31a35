/*
 * Drives the egg's bounce. Touching a racket's trigger runs Platform::Bounce first, then sets the
 * new upward speed, and last tells the climb manager, which therefore sees ball and racket counts
 * that include this landing. The mesh is stretched separately, from the body's vertical speed.
 */
#include "game/modes/climb/Player.h"

#include <algorithm>

#include "engine/content/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/Tags.h"
#include "game/modes/climb/EGGGameManager.h"
#include "game/modes/climb/Platform.h"

LOBSHOT_REGISTER(Player, "Player")
    .field("rb", &Player::rb)
    .field("jumpForce", &Player::jumpForce)
    .field("bouncePadJumpForce", &Player::bouncePadJumpForce)
    .field("mesh", &Player::mesh)
    .field("meshEffect", &Player::meshEffect)
    .field("meshEffectSpeed", &Player::meshEffectSpeed)
    .field("meshEffectLimit", &Player::meshEffectLimit)
    .field("eggHeight", &Player::eggHeight)
    .field("eggMat", &Player::eggMat)
    .field("gravity", &Player::gravity);

void Player::awake() {
    if (!rb) rb = getComponent<engine::Rigidbody>();
}

void Player::start() {
    manager = engine().findObjectOfType<EGGGameManager>();
    // This changes gravity for the whole physics world, not just for the egg.
    engine().system<engine::PhysicsWorld>().setGravity(engine::Vec3(0, gravity, 0));
}

void Player::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag(Tags::Platform)) return;
    // The collider sits on a child; the Platform component is on its parent.
    engine::Transform* holder = other.transform().parent();
    auto* platform = holder ? holder->gameObject().getComponent<Platform>() : nullptr;
    if (!platform) return;
    const engine::Vec3 pos = transform().position();
    platform->Bounce(pos - engine::Vec3(0, eggHeight, 0), eggMat);
    // The velocity is replaced, not added to, so the fall before it has no effect. Under the
    // default gravity, 6 rises about 1.8 units and 9 about 4.1.
    if (rb) rb->setVelocity(engine::Vec3(0, platform->hasBouncePad ? bouncePadJumpForce : jumpForce, 0));
    if (!manager) manager = EGGGameManager::inst();
    if (!manager) return;
    manager->Jumped(pos);
    if (pos.y > 1) manager->HideTitle();
}

void Player::lateUpdate() {
    if (!mesh || !rb) return;
    // Speed 6 gives 0.18, a scale of 0.82 across and 1.18 up; a pad's 9 gives 0.27, cut to 0.25.
    // The limit must not be negative, or the clamp's bounds cross.
    const float s = std::clamp(rb->velocity().y * meshEffect, -meshEffectLimit, meshEffectLimit);
    mesh->setLocalScale(
        engine::moveTowards(mesh->localScale(), engine::Vec3(1 - s, 1 + s, 1 - s), meshEffectSpeed * engine::Time::deltaTime()));
}
