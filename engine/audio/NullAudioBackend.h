#pragma once
#include "engine/audio/AudioBackend.h"

namespace engine {

// Headless runs and tests: hears nothing, keeps count of what it was asked.
class NullAudioBackend : public AudioBackend {
public:
    void start(int, std::shared_ptr<const AudioClip>, const VoiceParams&) override { ++started; }
    void change(int, const VoiceParams&) override { ++changed; }
    void stop(int) override { ++stopped; }
    void setMasterVolume(float volume) override { masterVolume = volume; }

    int started = 0, changed = 0, stopped = 0;
    float masterVolume = 1;
};

}  // namespace engine
