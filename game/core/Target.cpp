/*
 * Hit() sets the animator flag and spawns the pieces at the target's position, each only if its
 * reference is set; the target itself is neither hidden nor destroyed here.
 */
#include "game/core/Target.h"

#include "engine/anim/Animator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"

LOBSHOT_REGISTER(Target, "Target").field("brokenTarget", &Target::brokenTarget).field("anim", &Target::anim).method("Hit", &Target::Hit);

void Target::Hit() {
    if (anim) anim->setBool("HitBool", true);
    if (brokenTarget) {
        // The pieces keep their template's rotation.
        auto& pieces = engine().instantiate(brokenTarget);
        pieces.transform().setPosition(transform().position());
    }
    engine::Debug::log("GameEnd win hit target");
}
