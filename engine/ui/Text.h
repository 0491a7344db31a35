#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

// A text label laid out in the element's rectangle.
class Text : public Graphic {
public:
    enum class Alignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

    Text() { color = Color(0.196f, 0.196f, 0.196f, 1); }

    std::string text;
    int fontSize = 14;  // canvas units
    Alignment alignment = Alignment::UpperLeft;
    bool bold = false;
    bool outline = false;
    Color outlineColor = Color::black();
    Vec2 outlineDistance{1, -1};

    void setText(std::string t) { text = std::move(t); }
};

}  // namespace engine
