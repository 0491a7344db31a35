#pragma once
#include <string>

#include "engine/core/Component.h"

// The record of a decided match; it survives scene changes.
class MatchInfo : public engine::Component {
public:
    bool won = false;
    std::string scoreText;
};
