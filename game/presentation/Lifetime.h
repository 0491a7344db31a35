#pragma once
#include "engine/core/Component.h"

// Removes its object a fixed time after it first runs.
class Lifetime : public engine::Component {
public:
    float lifetime = 1;

    void start() override;
};
