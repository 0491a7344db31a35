#pragma once
#include "engine/core/Component.h"

// A "+1" over the court that floats up and expires.
class PlusText : public engine::Component {
public:
    float movespeed = 1;
    float lifetime = 1;

    void start() override;
    void update() override;
};
