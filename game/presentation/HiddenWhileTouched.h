#pragma once
#include "engine/core/Component.h"

// Fades its part of the interface out while a finger is on the screen (the tutorial, so that the
// player sees the arc being aimed) and back when it lifts.
class HiddenWhileTouched : public engine::Component {
public:
    void update() override;
};
