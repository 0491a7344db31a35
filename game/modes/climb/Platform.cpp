/*
 * Handles what one racket does when the egg lands on it. LevelGenerator decides through SetDiamond
 * whether it carries a ball or a pad, and Player calls Bounce on each hit. Bounce plays the
 * effects, hands over a ball once and repaints the racket. The counts of balls and hit rackets are
 * statics on the climb manager, shared by the whole tower.
 */
#include "game/modes/climb/Platform.h"

#include "engine/anim/Animator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/modes/climb/EGGGameManager.h"

LOBSHOT_REGISTER(Platform, "Platform")
    .field("bounceAnim", &Platform::bounceAnim)
    .field("circle", &Platform::circle)
    .field("circleImage", &Platform::circleImage)
    .field("shellParticles", &Platform::shellParticles)
    .field("diamondHolder", &Platform::diamondHolder)
    .field("renderers", &Platform::renderers)
    .field("bouncePad", &Platform::bouncePad)
    .field("bouncePadChance", &Platform::bouncePadChance)
    .field("Collect5MoreBallsText", &Platform::Collect5MoreBallsText)
    .check([](const Platform& p) -> std::string {
        if (p.bouncePadChance < 1) return "bouncePadChance must be at least 1 (one platform in this many gets a pad)";
        return {};
    });

namespace {
const engine::Color kPadColour(0.95f, 0.2f, 0.2f, 1);
}

void Platform::awake() { manager = engine().findObjectOfType<EGGGameManager>(); }

void Platform::start() {
    if (!manager) manager = engine().findObjectOfType<EGGGameManager>();
}

// Gives the manager found earlier or the current instance; it can still be null, so callers test
// it.
EGGGameManager* Platform::climb() {
    // The egg may land before this platform's first frame.
    if (!manager) manager = EGGGameManager::inst();
    return manager.get();
}

void Platform::Bounce(engine::Vec3 particlePosition, const engine::MaterialPtr& mat) {
    EGGGameManager* m = climb();
    // Each racket counts once, and only while RandomOption is 3; otherwise the flag stays up.
    if (forOnceHitted && m && m->RandomOption == 3) {
        forOnceHitted = false;
        EGGGameManager::HittedRackets() += 1;
    }
    if (bounceAnim) bounceAnim->setTrigger("Bounce");
    if (circle) circle->setTrigger("Play");
    if (shellParticles) {
        shellParticles->transform().setPosition(particlePosition);
        shellParticles->play();
    }
    if (diamond) {
        PickUp();
        // Cleared so that later bounces on this racket pick up nothing.
        diamond = false;
    }
    if (!mat) return;
    for (auto& r : renderers)
        if (r) r->setSharedMaterial(mat);
}

void Platform::PickUp() {
    // The ball leaves the racket with the egg.
    if (diamondHolder) diamondHolder->setActive(false);
    const int picked = ++EGGGameManager::DiamondCounterPicker();
    EGGGameManager* m = climb();
    // The hint comes with the fifth ball when more than five are wanted. ShowForOncec is shared by
    // all rackets, so it shows once.
    if (m && picked == 5 && m->DiamondTarget > 5 && ShowForOncec() && m->RandomOption == 2) {
        ShowForOncec() = false;
        CallPlusEffect();
    }
    if (m) m->AddDiamonds(1, true);
}

void Platform::CallPlusEffect() {
    if (!Collect5MoreBallsText) return;
    auto& hint = engine().instantiate(Collect5MoreBallsText);
    // Scales the whole position from the world origin: a racket at height 10 puts the hint at 11.
    hint.transform().setPosition(transform().position() * 1.1f);
}

void Platform::SetDiamond(bool hasDiamond, bool canHaveBouncePad) {
    diamond = hasDiamond;
    if (bouncePad) bouncePad->setActive(false);
    // A racket with a ball never gets a pad, and its holder is left as the template has it.
    if (hasDiamond) return;
    if (diamondHolder) diamondHolder->setActive(false);
    if (!canHaveBouncePad || engine::Random::Range(0, bouncePadChance) != 0) return;
    // Player reads this flag for the higher jump, so it counts even where no pad object is set.
    hasBouncePad = true;
    if (bouncePad) bouncePad->setActive(true);
    if (circleImage) circleImage->material().color = kPadColour;
}
