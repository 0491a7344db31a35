/*
 * Sends the zombie to the thrower machine with a move tween and lets one contact decide its end,
 * either arriving or being hit by a machine ball. Each outcome raises its own counter in
 * BallThrowerMachine, plays the fall and removes the zombie after a delay.
 */
#include "game/shooting/Zombie.h"

#include "engine/anim/Animator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/core/BallManager.h"
#include "game/core/Tags.h"
#include "game/shooting/BallThrowerMachine.h"

LOBSHOT_REGISTER(Zombie, "Zombie").field("PlusOneEffect", &Zombie::PlusOneEffect);

namespace {
constexpr float kFallenSeconds = 1;
constexpr float kArrivedSeconds = 1.5f;
constexpr float kPlusOneHeight = 0.7f;
}  // namespace

void Zombie::start() {
    auto* machine = engine().findWithTag(Tags::ThrowerMachine);
    // Without a machine in the scene the zombie stays where it is, but a ball can still hit it.
    if (!machine) return;
    sequence = engine::Sequence::create();
    sequence.append(engine::Tween::move(transform(), machine->transform().position(), kWalkSeconds));
}

void Zombie::die() {
    // The body falls and the limbs stop: every animator of the zombie hears it.
    for (auto* a : getComponentsInChildren<engine::Animator>()) a->setBool("Die", true);
}

void Zombie::onTriggerEnter(engine::Collider& other) {
    if (!once) return;
    auto& hit = other.gameObject();
    if (hit.compareTag(Tags::ThrowerMachine)) {
        // The body lingers for 1.5 seconds and can touch more colliders, so the flag goes down
        // first and keeps it from being counted twice.
        once = false;
        BallThrowerMachine::ZombieHitTheMachine() += 1;
        die();
        engine().destroy(gameObject(), kArrivedSeconds);
        return;
    }
    if (!hit.compareTag(Tags::MachineBall)) return;
    once = false;
    CallPlusEffect();
    BallThrowerMachine::ZombieKilled() += 1;
    if (auto balls = Tolvan::ZovoDade::BallManager::inst()) balls->ChangeScoreText();
    die();
    // The ball is used up by its hit.
    engine().destroy(hit);
    // Otherwise the walk would go on and slide the falling body towards the machine until it is
    // removed.
    sequence.kill();
    engine().destroy(gameObject(), kFallenSeconds);
}

void Zombie::CallPlusEffect() {
    if (!PlusOneEffect) return;
    auto& effect = engine().instantiate(PlusOneEffect);
    effect.transform().setPosition(transform().position() + engine::Vec3(0, kPlusOneHeight, 0));
}
