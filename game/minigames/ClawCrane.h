#pragma once
#include <functional>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioSource;
class CanvasGroup;
class SpriteRenderer;
}  // namespace engine

namespace Prizmora {

class ClawCraneButton;
class Lever;
class RewardWindow;

// The claw crane: the lever steers the claw left, right and in depth; the button sends it down
// onto a random prize, back to the chute corner, and the prize drops out into the reveal window.
class ClawCrane : public engine::Component {
public:
    struct Option {
        engine::Ref<engine::Transform> Visualization;
    };

    std::vector<Option> options;
    engine::Ref<engine::Transform> claw, clawExtention;
    engine::Ref<engine::Transform> firstPosition, secondPosition;
    engine::Ref<engine::Transform> rewardHandPosition, rewardTargetPosition;
    engine::Ref<engine::Transform> leftClaw, rightClaw;
    engine::Ref<engine::Transform> optionsRoot;
    float clawGrabAngle = 30;
    engine::Ref<Lever> lever;
    float moveSpeed = 10, speedOverDepth = 10, rotationScaler = 3;
    float grabDuration = 1, grabStopDuration = 0.5f, grabShift = 50;
    float returnSpeed = 0.6f, fallSpeed = 10;
    engine::AnimationCurve scaleOverZ = engine::AnimationCurve::constant(0, 1, 1);
    engine::Ref<ClawCraneButton> moveDownButton;
    engine::Ref<engine::SpriteRenderer> rewardShadow;
    engine::AnimationCurve shadowTransparencyOverRatio = engine::AnimationCurve::linear(0, 0, 1, 1);
    float clawRotationDuration = 0.1f;
    engine::Ref<RewardWindow> rewardWindow;
    engine::Ref<engine::CanvasGroup> moveTutorialGroup, pressTutorialGroup;
    engine::Ref<engine::AudioSource> clawMoveSound, rewardFallSound;
    float position = 0, positionZ = 0;
    bool pressTutorialHasBeenShown = false, movingBack = false;

    // Told the index the moment the claw closes on a prize: what it pays is settled then.
    std::function<void(int)> onOptionChosen;

    void awake() override;
    void start() override;
    void update() override;
    void onDisable() override;

    void OnButtonClick();
    bool grabbing() const { return grab_.running(); }

private:
    engine::Routine Grab();
    engine::Routine TurnFingers(float leftAngle, float rightAngle);
    void putPrizesBack();
    void setShadowAlpha(float a);
    void setExtension(const engine::Vec3& from, const engine::Vec3& to, float r);

    engine::RoutineHandle grab_;
    std::vector<engine::Ref<engine::Transform>> homes_;  // each prize's resting place
};

}  // namespace Prizmora
