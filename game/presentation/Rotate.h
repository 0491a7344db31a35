#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

// Spins its object about its own axes at a steady rate (degrees per second on each axis).
class Rotate : public engine::Component {
public:
    engine::Vec3 rotation{0, 90, 0};

    void update() override;
};
