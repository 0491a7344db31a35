/*
 * Registers the tournament ball on top of the match ball and turns it into its burning look.
 * Flames, marker and animator are each optional: `onFire` is set even when content supplies none
 * of them.
 */
#include "game/modes/tournament/Ball.h"

#include "engine/anim/Animator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

namespace RallexAsset {

LOBSHOT_REGISTER(Ball, "RallexAsset.Ball")
    .base<Rallex_BallClone>()
    .field("flames", &Ball::flames)
    .field("flameMaterial", &Ball::flameMaterial)
    .field("circle", &Ball::circle)
    .field("anim", &Ball::anim);

void Ball::SetOnFire() {
    onFire = true;
    if (flames) {
        if (flameMaterial) flames->setSharedMaterial(flameMaterial);
        flames->gameObject().setActive(true);
    }
    if (circle) circle->setActive(false);
    if (anim) anim->setTrigger("Grow");
}

}  // namespace RallexAsset
