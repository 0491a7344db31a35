#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A label standing in the world (score pops, praise words over the court).
class WorldText : public Component {
public:
    enum class Alignment { Left, Center, Right };

    std::string text;
    Color color = Color::white();
    float size = 0.5f;  // line height in world units
    Alignment alignment = Alignment::Center;
    bool billboard = true;  // turn to face the camera
    Color outlineColor = Color::clear();
    int sortingOrder = 0;
};

}  // namespace engine
