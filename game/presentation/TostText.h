#pragma once
#include "engine/core/Ref.h"
#include "game/presentation/Lifetime.h"

namespace engine {
class WorldText;
}

// A score over the court that floats up and expires.
class TostText : public Lifetime {
public:
    float movespeed = 1;
    engine::Ref<engine::WorldText> CurrentScore;
    engine::Ref<engine::WorldText> TotalBaskets;

    void update() override;

    void ShowAndChangeScore(engine::Transform& parent, int current_score, int total_score);

private:
    bool ismoved = false;
};
