#pragma once
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

class SpinWheel;

// The reward wheel meter on the win screen: a fifth per win, the wheel when it is full.
class SpinTheWheelManager : public engine::Component {
public:
    engine::Ref<engine::Image> slider;
    engine::Ref<SpinWheel> spinWheel;
    LOBSHOT_STATIC(engine::Ref<SpinTheWheelManager>, inst)

    void awake() override;
    void onEnable() override;

    void IncreaseSliderValue();
    void SHowSpinWheelPanel();

    static constexpr float kStep = 0.2f;
};
