#pragma once
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

// The winged bonus ball: pressed, it flies off and asks for a video that grants two more balls.
class BonusBalls : public engine::Component {
public:
    LOBSHOT_STATIC(engine::Ref<BonusBalls>, ins)
    float SpeedOfMove = 0.7f;

    void awake() override;
    void onPointerDown(const engine::PointerEvent& e) override;

    // The video's reward. Static: the winged ball is gone a second after the press, long before
    // a video has played, and the reward must still reach the level.
    static void AddBonusBalls();
    void BonusBall_addWithoutAds();

    static constexpr float kFlyTo[3] = {-0.18f, 5.17f, 0};

private:
    bool pressed_ = false;

    void FlyOff(bool withVideo);
};
