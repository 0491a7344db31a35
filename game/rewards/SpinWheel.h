#pragma once
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

class SpinArrowCollider;
class SpinRewardedCoins;

// The reward wheel screen: slides in over a dark blocker, arms the wheel and doubles its prize.
// Between openings its content waits off the screen inactive, so its sparkles, turning lanterns
// and pointer triggers cost nothing.
class SpinWheel : public engine::Component {
public:
    float moveDuration = 0.5f;
    float scaleDuration = 0.5f;
    engine::Ref<engine::GameObject> content;
    engine::Ref<engine::GameObject> blocker;
    engine::Ref<SpinArrowCollider> spinCollider;
    engine::Ref<SpinRewardedCoins> SpinRewardedContent;
    LOBSHOT_STATIC(engine::Ref<SpinWheel>, inst)

    void awake() override;
    void start() override;

    void ShowContent();
    void HideContent();
    void DoubleTheCoins();
    void LoseIt();
    void DoubleTheCoinFromAds(int DounbledAmount);

    static constexpr float kBlockerAlpha = 0.7f;
    static constexpr float kHiddenX = -2000.0f;

private:
    bool shown_ = false;
};
