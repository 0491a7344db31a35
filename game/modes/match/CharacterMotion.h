#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

// The animation set-up of a court character: poses its limbs for the body animator's state
// (idle, run, swing, serve) and carries the character sideways while it runs, since the match
// components only turn it.
class CharacterMotion : public engine::Component {
public:
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Transform> model;  // bobs while running
    engine::Ref<engine::Transform> armLeft, armRight, legLeft, legRight;
    float runSpeed = 4;               // world units a second; 0 keeps it on the spot
    engine::Vec3 rightStep{1, 0, 0};  // where the "Run right" state carries it
    float stride = 35;                // degrees of leg swing
    float stepsPerSecond = 2.5f;

    void lateUpdate() override;

private:
    void pose(const engine::Vec3& leftArm, const engine::Vec3& rightArm, float legSwing, float bob);
};
