#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A named sound: mono samples at a sample rate, kept as 16 bits (half the room of floats, and
// far below what an ear hears).
struct AudioClip {
    static constexpr float kFullScale = 32767.0f;
    std::string name;
    int sampleRate = 22050;
    std::vector<std::int16_t> samples;

    // Sample i in [-1, 1].
    float sample(std::size_t i) const { return static_cast<float>(samples[i]) / kFullScale; }
    // Keeps values in [-1, 1] (beyond is cut), rounded to the nearest step.
    void setSamples(const std::vector<float>& values) {
        samples.resize(values.size());
        std::transform(values.begin(), values.end(), samples.begin(),
                       [](float v) { return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * kFullScale)); });
    }

    float length() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate) : 0.0f; }
};

}  // namespace engine
