#pragma once
#include <string>

#include "engine/core/Component.h"

// Plays a sound cue each time its object shows (a panel opening, a prize coming up).
class CueOnEnable : public engine::Component {
public:
    std::string cue = "panelOpen";

    void onEnable() override;
};
