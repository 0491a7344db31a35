#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine {

// What a playing voice sounds like right now.
struct VoiceParams {
    float volume = 1;  // the source's volume times a one-shot's scale; 0 while muted
    float pitch = 1;   // playback speed
    bool loop = false;
    bool operator==(const VoiceParams&) const = default;
};

// Mixes the voices the engine starts. The engine decides when a voice ends (so headless runs
// agree with windowed ones); a backend may finish a non-looping voice early when its samples run
// out. Calls come from the main thread.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void start(int voice, std::shared_ptr<const AudioClip> clip, const VoiceParams& params) = 0;
    virtual void change(int voice, const VoiceParams& params) = 0;
    virtual void stop(int voice) = 0;
    virtual void setMasterVolume(float volume) = 0;  // the listener volume
    virtual void setPaused(bool /*paused*/) {}
};

}  // namespace engine
