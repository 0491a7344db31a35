#pragma once
#include "engine/core/Component.h"

// Spins a coin about its own z axis, a fixed step each frame.
class coinRotation : public engine::Component {
public:
    void update() override;

    static constexpr float kDegreesPerFrame = 4.0f;
};
