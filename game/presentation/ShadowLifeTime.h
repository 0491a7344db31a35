#pragma once
#include "game/presentation/Lifetime.h"

// Removes a ball's shadow a fixed time after it first runs.
class ShadowLifeTime : public Lifetime {
public:
    ShadowLifeTime() { lifetime = 6; }
};
