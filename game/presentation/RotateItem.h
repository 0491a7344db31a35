#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

// One wiggle to draw the eye to an item: a 3 s turn to 300 degrees (the short way, so 60 back),
// then 3 s back to upright, where it stays.
class RotateItem : public engine::Component {
public:
    static constexpr float kTurnSeconds = 3;
    static constexpr float kAngle = 300;
    engine::Ref<engine::Image> img;

    void start() override;

private:
    void turnBack();
    bool returned_ = false;
};
