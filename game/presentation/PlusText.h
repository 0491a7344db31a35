#pragma once
#include "game/presentation/Lifetime.h"

// A "+1" over the court that floats up and expires.
class PlusText : public Lifetime {
public:
    float movespeed = 1;

    void update() override;
};
