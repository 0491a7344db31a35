#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/ButtonClickEvent.h"

namespace engine {
class CanvasGroup;
}

namespace Prizmora {

// The prize reveal both machines share: the prize flies to the front, plays its reward state, the
// shine fades in, and everything stays until the player closes the window.
class RewardWindow : public engine::Component {
public:
    engine::ButtonClickEvent onShown;
    engine::ButtonClickEvent onRewardAnimation;
    engine::Ref<engine::Transform> rewardTargetPosition;
    float moveDuration = 0.5f;
    float animationDuration = 0.25f;
    engine::Ref<engine::CanvasGroup> group;
    engine::Ref<engine::CanvasGroup> shineGroup;
    float shineGroupAppearDuration = 0.5f;
    engine::Ref<engine::GameObject> flares;

    void ShowReward(engine::GameObject& rewardObject, std::function<void()> onComplete);
    void Hide();
    engine::Routine ChangeVisibility(engine::Ref<engine::CanvasGroup> target, float duration, bool state);

    bool showing() const { return static_cast<bool>(rewardObject); }
    bool revealing() const { return reveal_.running(); }
    engine::GameObject* shownObject() const { return rewardObject.get(); }

private:
    engine::Routine Reveal();

    engine::Ref<engine::GameObject> rewardObject;
    engine::RoutineHandle reveal_;
    engine::Vec3 initialRewardPosition{0};
    engine::Quat initialRewardRotation{1, 0, 0, 0};
    engine::Vec3 initialRewardScale{1};
    engine::Ref<engine::Transform> initialRewardObjectParent;
    std::function<void()> onComplete;
};

}  // namespace Prizmora
