#pragma once
#include <string>
#include <vector>

namespace engine {

// A named sound: mono samples in [-1, 1] at a sample rate.
struct AudioClip {
    std::string name;
    int sampleRate = 22050;
    std::vector<float> samples;

    float length() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate) : 0.0f; }
};

}  // namespace engine
