#pragma once
#include "engine/core/Component.h"

// Removes its object a fixed time after it first runs.
class ShadowLifeTime : public engine::Component {
public:
    float lifetime = 6;

    void start() override;
};
