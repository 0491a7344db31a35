#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

// Shrinks its object on a screen too narrow to show it `width` across (in its own units, as built)
// at its depth, so a layout made for a 9:16 phone stays whole on a taller one; never enlarges it.
class FitWidth : public engine::Component {
public:
    float width = 1;

    void awake() override;
    void onEnable() override { Fit(); }
    // The window can change shape at any time.
    void lateUpdate() override;

    void Fit();

private:
    engine::Vec3 built_{1};
    int fittedW_ = 0, fittedH_ = 0;
};
