#pragma once
#include <string_view>

#include "game/core/Tags.h"

// Constants shared by the ball components.
struct Data {
    static constexpr std::string_view ballTag = Tags::Ball;
};
