/*
 * Passes a source's requests to the AudioSystem, which owns the voices and reads volume, pitch,
 * loop and mute back from the source each unpaused frame. Changing those fields thus affects
 * sounds already playing, while a new clip name waits for the next play().
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"

namespace engine {

LOBSHOT_REGISTER(AudioSource, "AudioSource")
    .field("clip", &AudioSource::clip)
    .field("volume", &AudioSource::volume)
    .field("pitch", &AudioSource::pitch)
    .field("loop", &AudioSource::loop)
    .field("playOnAwake", &AudioSource::playOnAwake)
    .field("mute", &AudioSource::mute)
    .method("Play", &AudioSource::play)
    .method("Stop", &AudioSource::stop);

AudioSystem& AudioSource::audio() {
    if (!audio_) audio_ = &engine().system<AudioSystem>();
    return *audio_;
}

// The last argument marks the main voice: it replaces the source's previous one and is the only
// kind that can loop.
void AudioSource::play() {
    if (!isActiveAndEnabled() || clip.empty()) return;
    audio().play(*this, clip, 1, true);
}

// Neither replaces nor loops, so several can overlap; the source's volume and pitch still apply to
// each.
void AudioSource::playOneShot(const std::string& clipName, float volumeScale) {
    if (!isActiveAndEnabled()) return;
    audio().play(*this, clipName, volumeScale, false);
}

// A source that never played has no voice to stop, pause or ask about.
void AudioSource::stop() {
    if (audio_) audio_->stop(*this);
}

void AudioSource::pause() {
    if (audio_) audio_->pause(*this, true);
}
void AudioSource::unPause() {
    if (audio_) audio_->pause(*this, false);
}

// One-shots count as well as the main clip; paused voices do not.
bool AudioSource::isPlaying() const { return audio_ && audio_->isPlaying(*this); }

void AudioSource::onEnable() {
    if (playOnAwake) play();
}

// A source switched off falls silent, as a disabled player would.
void AudioSource::onDisable() { stop(); }

}  // namespace engine
