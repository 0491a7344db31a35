#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/ButtonClickEvent.h"

namespace engine {
class AudioSource;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

namespace Prizmora {

class RewardWindow;

// The prize drum: its loose balls are shaken with random pushes while it rattles, then one prize
// drops out along a curve with a fading shadow and is shown in the reveal window until closed.
class SlotMachine : public engine::Component {
public:
    struct Option {
        engine::Ref<engine::Transform> Visuals;
    };

    engine::ButtonClickEvent onRewardDroppedOff;
    std::vector<Option> options;
    int shufflesCount = 5;
    float shufflesInterval = 0.2f;
    float minShuffleSpeed = 2, maxShuffleSpeed = 4;
    engine::AnimationCurve powerOverIteration = engine::AnimationCurve::constant(0, 1, 1);
    engine::AnimationCurve dropAnimationCurve = engine::AnimationCurve::linear(0, 0, 1, 1);
    float dropSpeed = 1;
    engine::Ref<engine::Transform> startDropPosition, endDropPosition;
    engine::Ref<engine::SpriteRenderer> shadow;
    engine::AnimationCurve shadowAlphaOverDrop = engine::AnimationCurve::linear(0, 0, 1, 1);
    engine::Ref<RewardWindow> rewardWindow;
    engine::Ref<engine::AudioSource> shuffleSource;
    std::string hitSound;
    float minShuffleInterval = 0.15f, maxShuffleInterval = 0.25f;
    float minShufflePitch = 0.8f, maxShufflePitch = 1.1f;
    std::vector<engine::Ref<engine::Rigidbody2D>> balls;
    std::map<const engine::Rigidbody2D*, float> gravityByBody;

    // Told the index the moment a prize is chosen, before it drops: what the prize pays is
    // settled then, whatever happens to the drop or the window.
    std::function<void(int)> onOptionChosen;

    void start() override;
    void Engage();
    bool engaged() const { return engagement_.running(); }

private:
    engine::Routine Engagement();
    engine::Routine Rattle();
    void hideOptions();
    void setShadowAlpha(float a);

    engine::RoutineHandle engagement_;
};

}  // namespace Prizmora
