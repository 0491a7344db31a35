#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class WorldText;
}

// A score over the court that floats up and expires.
class TostText : public engine::Component {
public:
    float movespeed = 1;
    float lifetime = 1;
    engine::Ref<engine::WorldText> CurrentScore;
    engine::Ref<engine::WorldText> TotalBaskets;

    void start() override;
    void update() override;

    void ShowAndChangeScore(engine::Transform& parent, int current_score, int total_score);

private:
    bool ismoved = false;
};
