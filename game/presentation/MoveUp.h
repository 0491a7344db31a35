#pragma once
#include "engine/core/Component.h"

// Drifts its object along its own up axis.
class MoveUp : public engine::Component {
public:
    float speed = 1;

    void update() override;
};
