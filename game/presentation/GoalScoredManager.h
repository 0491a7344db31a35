#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

// The crowd's mood: idle, clapping and cheering after a goal, cheering on at a won level, and the
// flinch of a struck spectator; with the crowd's sound.
class GoalScoredManager : public engine::Component {
public:
    std::vector<engine::Ref<engine::Animator>> animators;
    LOBSHOT_STATIC(engine::Ref<GoalScoredManager>, inst)

    static constexpr float kBackToIdle = 4;
    static constexpr float kFlinch = 2.5f;

    void awake() override;
    void start() override;

    void GoalScored_CrowdAnimations_Clapping();
    void GoalScored_CrowdAnimations_WinTheLevel();
    void GoalScored_CrowdAnimations_Idle();
    engine::Routine CrowdAnimations_HitReaction(engine::Ref<engine::Animator> animator);

private:
    void cheer();
    static bool winShown();
};
