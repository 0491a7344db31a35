#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

// Settings kept with the egg's fire effect; nothing reads them yet.
class PlayerFire2 : public engine::Component {
public:
    float fireStrength = 500;
    engine::Color nextColor{1, 0, 0, 1};
};
