/*
 * Poses arms, legs and body each frame from the name and time of the animator's current state,
 * with no keyframes of its own. Running also moves the character itself, while the bob goes to the
 * model transform. Each state sets every limb through pose, so nothing carries over from the state
 * before.
 */
#include "game/modes/match/CharacterMotion.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Clock.h"
#include "engine/core/Transform.h"

LOBSHOT_REGISTER(CharacterMotion, "CharacterMotion")
    .field("anim", &CharacterMotion::anim)
    .field("model", &CharacterMotion::model)
    .field("armLeft", &CharacterMotion::armLeft)
    .field("armRight", &CharacterMotion::armRight)
    .field("legLeft", &CharacterMotion::legLeft)
    .field("legRight", &CharacterMotion::legRight)
    .field("runSpeed", &CharacterMotion::runSpeed)
    .field("rightStep", &CharacterMotion::rightStep)
    .field("stride", &CharacterMotion::stride)
    .field("stepsPerSecond", &CharacterMotion::stepsPerSecond);

using engine::Vec3;

namespace {
constexpr float kTau = 6.2831853f;

// 0 → 1 → 0 over a swing, for arms that go out and come back.
float arc(float u) { return std::sin(std::clamp(u, 0.0f, 1.0f) * kTau / 2); }
}  // namespace

void CharacterMotion::lateUpdate() {
    if (!anim) return;
    const std::string& state = anim->currentState();
    const float t = anim->stateTime();
    const float u = anim->normalizedTime();
    if (state == "Run right" || state == "Run left") {
        // One full swing takes 0.4 seconds at 2.5. At 0.1 seconds phase is 1: left arm -25, right
        // arm 25, left leg 35, right leg -35. The bob uses the absolute value, so it rises twice
        // per swing.
        const float phase = std::sin(t * stepsPerSecond * kTau);
        pose(Vec3(-25 * phase, 0, 0), Vec3(25 * phase, 0, 0), stride * phase, 0.06f * std::abs(phase));
        const float side = state == "Run right" ? 1.0f : -1.0f;
        // Scaled by frame time: at speed 4, half a second covers 2 units, to the left with the
        // sign turned.
        if (runSpeed > 0) transform().translate(rightStep * (side * runSpeed * engine::Time::deltaTime()));
    } else if (state == "Hit right") {
        // A forehand: the racket arm sweeps across in front.
        pose(Vec3(-20, 0, 0), Vec3(-70 * arc(u), -90 + 150 * u, 0), 0, 0);
    } else if (state == "Serve" || state == "Power serve") {
        // Up over the head, then down through the ball.
        const float lift = u < 0.5f ? u * 2 : 1 - (u - 0.5f) * 2;
        const float power = state == "Power serve" ? 1.15f : 1.0f;
        // The racket arm peaks halfway at -170 degrees, or -195.5 for a power serve. The other arm
        // peaks later, at 0.625 of the state, and is still near -88 at its end.
        pose(Vec3(-150 * arc(u * 0.8f), 0, 0), Vec3(-170 * power * lift, 0, 0), 0, 0);
    } else {
        // Any other state returns the limbs to rest.
        pose(Vec3(0), Vec3(0), 0, 0);
    }
}

void CharacterMotion::pose(const Vec3& leftArm, const Vec3& rightArm, float legSwing, float bob) {
    if (armLeft) armLeft->setLocalEulerAngles(leftArm);
    if (armRight) armRight->setLocalEulerAngles(rightArm);
    if (legLeft) legLeft->setLocalEulerAngles(Vec3(legSwing, 0, 0));
    if (legRight) legRight->setLocalEulerAngles(Vec3(-legSwing, 0, 0));
    // Replaces the model's whole local position, so an x or z offset set on it is lost.
    if (model) model->setLocalPosition(Vec3(0, bob, 0));
}
