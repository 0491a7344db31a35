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

void AudioSource::play() {
    if (!isActiveAndEnabled() || clip.empty()) return;
    engine().system<AudioSystem>().play(*this, clip, 1, true);
}

void AudioSource::playOneShot(const std::string& clipName, float volumeScale) {
    if (!isActiveAndEnabled()) return;
    engine().system<AudioSystem>().play(*this, clipName, volumeScale, false);
}

void AudioSource::stop() {
    if (auto* a = engine().findSystem<AudioSystem>()) a->stop(*this);
}

void AudioSource::pause() { engine().system<AudioSystem>().pause(*this, true); }
void AudioSource::unPause() { engine().system<AudioSystem>().pause(*this, false); }

bool AudioSource::isPlaying() const {
    auto* a = engine().findSystem<AudioSystem>();
    return a && a->isPlaying(*this);
}

void AudioSource::onEnable() {
    if (playOnAwake) play();
}

// A source switched off falls silent, as a disabled player would.
void AudioSource::onDisable() { stop(); }

}  // namespace engine
