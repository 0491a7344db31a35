/*
 * Collision and trigger contacts both lead to Struck, which fires the animator's trigger when the
 * other object carries the ball tag.
 */
#include "game/core/BreackableTarget.h"

#include "engine/anim/Animator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/core/Tags.h"

LOBSHOT_REGISTER(BreackableTarget, "BreackableTarget").field("animate", &BreackableTarget::animate);

void BreackableTarget::Struck(const engine::GameObject& other) {
    if (other.compareTag(Tags::Ball) && animate) animate->setTrigger("Hit right");
}

void BreackableTarget::onCollisionEnter(const engine::Collision& collision) {
    // A contact may carry no game object, so the pointer is tested before it is dereferenced.
    if (collision.gameObject) Struck(*collision.gameObject);
}

void BreackableTarget::onTriggerEnter(engine::Collider& other) { Struck(other.gameObject()); }
