/*
 * Mixes the playing voices into the buffer SDL asks for from its audio callback. Starting,
 * changing and stopping a voice edit the shared list under a mutex that mix() also takes, so a
 * change is heard from the next buffer on. Voices are erased only inside mix(), when the clip ends
 * or the fade after a stop runs out. The real rate and channel count have to be stored before the
 * device is unpaused, because the callback reads them.
 */
#include "app/window/SdlAudioBackend.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace window {

namespace {
constexpr float kHeadroom = 0.8f;
constexpr double kMaxPitch = 8.0;  // the racket cue keeps raising its pitch; stay audible
constexpr int kStopFrames = 256;   // a stopped voice ramps down over ~6 ms instead of clicking
}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
    auto backend = std::make_unique<SdlAudioBackend>();
    SDL_AudioSpec want{}, have{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;  // about 12 ms: hits feel immediate
    want.callback = &SdlAudioBackend::callback;
    // SDL keeps this raw pointer. The object stays at its heap address when the unique_ptr is
    // returned, and the destructor closes the device before the members go.
    want.userdata = backend.get();
    // Rate and channel count may come back different, but not the format, so the callback can
    // treat the stream as floats.
    backend->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (backend->device_ == 0) return nullptr;
    backend->rate_ = have.freq;
    backend->channels_ = std::max<int>(have.channels, 1);
    SDL_PauseAudioDevice(backend->device_, 0);
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
    if (device_) SDL_CloseAudioDevice(device_);
}

void SdlAudioBackend::callback(void* self, Uint8* stream, int bytes) {
    auto* b = static_cast<SdlAudioBackend*>(self);
    // Bytes to frames: 4096 bytes are 1024 floats, or 512 stereo frames.
    b->mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)) / b->channels_);
}

void SdlAudioBackend::start(int voice, std::shared_ptr<const engine::AudioClip> clip, const engine::VoiceParams& params) {
    std::lock_guard lock(mutex_);
    voices_.push_back({voice, std::move(clip), params, 0.0});
}

void SdlAudioBackend::change(int voice, const engine::VoiceParams& params) {
    std::lock_guard lock(mutex_);
    for (auto& v : voices_)
        if (v.id == voice) v.params = params;
}

void SdlAudioBackend::stop(int voice) {
    std::lock_guard lock(mutex_);
    // A voice already fading is left alone, so a second stop does not restart its ramp.
    for (auto& v : voices_)
        if (v.id == voice && v.fadeLeft < 0) v.fadeLeft = kStopFrames;
}

void SdlAudioBackend::setMasterVolume(float volume) {
    std::lock_guard lock(mutex_);
    master_ = std::clamp(volume, 0.0f, 1.0f);
}

void SdlAudioBackend::setPaused(bool paused) {
    if (device_) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void SdlAudioBackend::mix(float* out, int frames) {
    std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * channels_, 0.0f);
    std::lock_guard lock(mutex_);
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = *it;
        const engine::AudioClip& clip = *v.clip;
        const double n = static_cast<double>(clip.frames());
        // Clip samples per output frame: a 22050 Hz clip at pitch 1 on a 44100 Hz device steps by
        // 0.5.
        const double step = std::clamp(static_cast<double>(v.params.pitch), 0.0, kMaxPitch) * clip.sampleRate() / rate_;
        // Samples still being made off this thread: the voice runs on in silence, never waits.
        const float gain = clip.ready() ? v.params.volume * master_ * kHeadroom : 0.0f;
        // Interpolation needs two neighbouring samples, so a shorter clip is dropped at once.
        bool done = n < 2 || v.fadeLeft == 0;
        for (int f = 0; f < frames && !done; ++f) {
            float ramp = 1;
            if (v.fadeLeft >= 0) {
                if (v.fadeLeft == 0) {
                    done = true;
                    break;
                }
                // Counted down first: the ramp runs from 255/256 to 0.
                ramp = static_cast<float>(--v.fadeLeft) / kStopFrames;
            }
            if (v.position >= n - 1) {
                if (!v.params.loop) {
                    done = true;
                    break;
                }
                // Wrapping at n - 1 keeps sample i + 1 inside the clip: with n = 100, position
                // 99.25 becomes 0.25.
                v.position = std::fmod(v.position, n - 1);
            }
            const auto i = static_cast<std::size_t>(v.position);
            const float t = static_cast<float>(v.position - static_cast<double>(i));
            if (gain != 0) {
                const float a = clip.sample(i), b = clip.sample(i + 1);
                const float sample = (a + (b - a) * t) * gain * ramp;
                for (int c = 0; c < channels_; ++c) out[f * channels_ + c] += sample;
            }
            v.position += step;
        }
        it = done ? voices_.erase(it) : it + 1;
    }
    // A soft knee instead of hard clipping when many sounds pile up.
    for (int k = 0; k < frames * channels_; ++k) {
        const float x = out[k];
        // The part above 0.7 is squeezed into the remaining 0.3, so 1.0 comes out near 0.93 and no
        // sum passes 1.
        out[k] = std::abs(x) < 0.7f ? x : std::copysign(0.7f + 0.3f * std::tanh((std::abs(x) - 0.7f) / 0.3f), x);
    }
}

}  // namespace window
