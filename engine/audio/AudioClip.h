#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// A named sound: mono samples at a sample rate, kept as 16 bits (half the room of floats, and
// far below what an ear hears). Its length is known from the start; the samples may come from a
// recipe run on first use, so a run that never plays a sound (headless) never makes them.
class AudioClip {
public:
    static constexpr float kFullScale = 32767.0f;
    using Recipe = std::function<std::vector<float>()>;

    // Samples given now; values in [-1, 1] (beyond is cut), rounded to the nearest step.
    AudioClip(std::string name, int sampleRate, const std::vector<float>& values);
    // Samples made by the recipe when first asked for; it makes exactly `frames` values.
    AudioClip(std::string name, int sampleRate, std::size_t frames, Recipe recipe);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    std::size_t frames() const { return frames_; }
    float length() const { return sampleRate_ > 0 ? static_cast<float>(frames_) / static_cast<float>(sampleRate_) : 0.0f; }

    // Makes them on the first call; a second thread asking meanwhile waits for the first.
    const std::vector<std::int16_t>& samples() const;
    // Whether samples() would return at once: the mixer thread plays silence until then.
    bool ready() const { return ready_.load(std::memory_order_acquire); }
    // Sample i in [-1, 1]; only once ready.
    float sample(std::size_t i) const { return static_cast<float>(samples_[i]) / kFullScale; }

private:
    void store(const std::vector<float>& values) const;

    std::string name_;
    int sampleRate_;
    std::size_t frames_;
    Recipe recipe_;
    mutable std::once_flag made_;
    mutable std::atomic<bool> ready_{false};
    mutable std::vector<std::int16_t> samples_;
};

}  // namespace engine
