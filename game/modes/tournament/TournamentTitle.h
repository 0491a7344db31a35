#pragma once
#include <string>

#include "engine/core/Math.h"

// The name a tournament goes by on the results screen, and the colour it is written in.
struct TournamentTitle {
    std::string name;
    engine::Color textColor{1, 1, 1, 1};
};
