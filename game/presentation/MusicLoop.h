#pragma once
#include "engine/core/Component.h"

// Keeps the looping tune of the audio source on this object playing while the sound switch is
// on, and quiet while it is off.
class MusicLoop : public engine::Component {
public:
    void update() override;
};
