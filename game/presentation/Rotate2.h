#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

// Turns its object round the vertical at 100 degrees a second from where it started.
class Rotate2 : public engine::Component {
public:
    static constexpr float kDegreesPerSecond = 100;
    engine::Vec3 angle{0};

    void start() override;
    void update() override;
};
