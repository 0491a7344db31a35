#pragma once
#include "engine/core/Component.h"

// Keeps its object a set distance in from the left or right edge of the screen, measured in world
// units at the screen's top-right corner, whatever the screen's shape.
class RelativePositionX : public engine::Component {
public:
    bool fromLeft = false;
    float shift = 0;

    void awake() override { Place(); }
    void onEnable() override { Place(); }

    void Place();
};
