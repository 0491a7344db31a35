#pragma once
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/ButtonClickEvent.h"
#include "game/minigames/WheelItem.h"

namespace engine {
class Animator;
class AudioSource;
}  // namespace engine

class SpinArrowCollider;

namespace Prizmora {

// The spinning wheel: one press turns it by a random angle along a curve, ticking as it goes;
// when it stops it pays the coins of the segment under the pointer and highlights the item.
class FortuneWheel : public engine::Component {
public:
    engine::ButtonClickEvent onRotationComplete;
    engine::Ref<engine::Animator> lanterns;
    engine::Ref<engine::Transform> rotationRoot;
    std::vector<WheelItem> items;
    float minAngle = 360;
    float maxAngle = 1080;
    float rotationSpeed = 50;
    float appearDelay = 0.25f;
    float itemScaleAmount = 1.1f;
    float itemScaleDuration = 0.25f;
    engine::AnimationCurve spinCurve = engine::AnimationCurve::linear(0, 0, 1, 1);
    engine::Ref<engine::AudioSource> rotationSource;
    engine::Ref<engine::AudioSource> SpinButtonClickSourceSound;
    float angleToProduceSound = 5;

private:
    engine::RoutineHandle spinRoutine_;

public:
    engine::Ref<SpinArrowCollider> spinCollider;
    engine::Ref<engine::GameObject> SpinRewardedPanel;
    LOBSHOT_STATIC(bool, ForOnce, true)

    void onEnable() override;

    void Spin();
    WheelItem& GetWheelItem(int index);
    WheelItem* GetWheelItem(const std::string& id);

    // The item a spin of targetAngle degrees stops on, from a rest angle of startZ degrees.
    static int SectorIndex(float startZ, float targetAngle, int count);

private:
    engine::Routine Appear();
    engine::Routine SpinRoutine();
    engine::GameObject& PrizeSegment();
};

}  // namespace Prizmora
