#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

// One message set of an encouraging label: chosen when the fill is above min.
struct TextState {
    std::vector<std::string> texts;
    engine::Color color = engine::Color::white();
    float min = 0;
};
