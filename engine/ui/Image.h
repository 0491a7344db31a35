#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

// A sprite drawn in the element's rectangle, optionally only partly (meters, radial timers).
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    std::string sprite;  // sprite name; empty draws the colour alone
    Type imageType = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1;  // 0..1, used when Filled
    int fillOrigin = 0;    // which edge or corner the fill grows from
    bool fillClockwise = true;
    bool preserveAspect = false;

    // Clamps to 0..1 as the drawing does.
    void setFillAmount(float v) { fillAmount = clamp01(v); }
    float fill() const { return clamp01(fillAmount); }
};

}  // namespace engine
