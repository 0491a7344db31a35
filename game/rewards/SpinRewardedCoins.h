#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

class SpinArrowCollider;

// The wheel's prize panel: the amount won, a double-it button and, after a pause, take-the-prize.
class SpinRewardedCoins : public engine::Component {
public:
    engine::Ref<engine::GameObject> LoseItButton;
    engine::Ref<engine::GameObject> DoubleTheCoinsButton;
    engine::Ref<engine::Text> RewardedAmount;
    engine::Ref<SpinArrowCollider> spinCollider;

    void onEnable() override;
    void start() override;

    // The caption of the take-the-prize button.
    void SetLoseItCaption(const std::string& caption);

    static constexpr float kLoseItDelay = 3.0f;

private:
    void EnableButton();
};
