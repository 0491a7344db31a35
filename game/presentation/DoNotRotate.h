#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

// Holds its object's world rotation while whatever carries it turns (a key on a swinging basket).
class DoNotRotate : public engine::Component {
public:
    engine::Quat rotation{1, 0, 0, 0};

    void start() override;
    void fixedUpdate() override;
};
