#pragma once
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// Flashes the running score of breakable targets: hit so far over targets in the level.
class TostTextUI : public engine::Component {
public:
    engine::Ref<engine::Text> CurrentScore;
    engine::Ref<engine::Text> TotalBaskets;
    engine::Ref<engine::Text> Slash;
    LOBSHOT_STATIC(engine::Ref<TostTextUI>, inst)

    void awake() override;

    void ShowAndChangeScore(int current_score, int total_score);

    static constexpr float kFadeIn = 0.6f, kHold = 1.0f, kFadeOut = 1.0f;
};
