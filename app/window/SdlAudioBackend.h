#pragma once
#include <SDL2/SDL.h>

#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace window {

// A small software mixer on an SDL audio device: every voice resampled by its pitch with
// linear interpolation, scaled by its volume and the listener volume, summed, and limited.
class SdlAudioBackend : public engine::AudioBackend {
public:
    // nullptr when no audio device opens (the game then plays silently).
    static std::unique_ptr<SdlAudioBackend> open();
    ~SdlAudioBackend() override;

    void start(int voice, std::shared_ptr<const engine::AudioClip> clip, const engine::VoiceParams& params) override;
    void change(int voice, const engine::VoiceParams& params) override;
    void stop(int voice) override;
    void setMasterVolume(float volume) override;
    void setPaused(bool paused) override;

    // Mixes frames of the device's channels into out (also used by tests of the mixer).
    void mix(float* out, int frames);
    int sampleRate() const { return rate_; }

    // A mixer without a device, for open() and for tests of the mix.
    explicit SdlAudioBackend(int rate = 44100, int channels = 2) : rate_(rate), channels_(channels) {}

private:
    struct Voice {
        int id;
        std::shared_ptr<const engine::AudioClip> clip;
        engine::VoiceParams params;
        double position;    // in clip samples
        int fadeLeft = -1;  // frames of the ramp to silence after a stop; -1 while playing on
    };
    static void callback(void* self, Uint8* stream, int bytes);

    SDL_AudioDeviceID device_ = 0;
    int rate_, channels_;
    std::mutex mutex_;
    std::vector<Voice> voices_;
    float master_ = 1;
};

}  // namespace window
