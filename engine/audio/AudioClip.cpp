/*
 * Converts float samples to 16 bits exactly once, either in the constructor or on the first
 * samples() call, with made_ guarding both ways.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioClip::AudioClip(std::string name, int sampleRate, const std::vector<float>& values)
    : name_(std::move(name)), sampleRate_(sampleRate), frames_(values.size()) {
    // Using up made_ here keeps samples() from ever calling the empty recipe_.
    std::call_once(made_, [&] { store(values); });
}

AudioClip::AudioClip(std::string name, int sampleRate, std::size_t frames, Recipe recipe)
    : name_(std::move(name)), sampleRate_(sampleRate), frames_(frames), recipe_(std::move(recipe)) {}

const std::vector<std::int16_t>& AudioClip::samples() const {
    if (!ready()) std::call_once(made_, [this] { store(recipe_()); });
    return samples_;
}

void AudioClip::store(const std::vector<float>& values) const {
    samples_.resize(values.size());
    // 0.5 becomes 16384, and -1 becomes -32767, not -32768.
    std::transform(values.begin(), values.end(), samples_.begin(),
                   [](float v) { return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * kFullScale)); });
    // Set last: the release pairs with the acquire in ready(), so a thread that sees true also
    // sees the finished samples.
    ready_.store(true, std::memory_order_release);
}

}  // namespace engine
