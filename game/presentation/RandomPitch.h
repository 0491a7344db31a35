#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
}

// Gives its object's audio source a fresh random pitch right before the owner plays it.
class RandomPitch : public engine::Component {
public:
    float min = 1;
    float max = 1;

    void start() override;
    void Set();

private:
    engine::Ref<engine::AudioSource> source;
};
