/*
 * Keeps the list of playing voices and decides when each one ends, while the backend only makes
 * them heard. play() starts a voice, endFrame() sends changed settings on and advances its time,
 * and end() removes it from both sides. Voices hold plain pointers to their sources, so
 * componentDestroyed must run before a source's memory goes.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSynth.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"

namespace engine {

AudioSystem::AudioSystem(Engine& engine) : engine_(engine), backend_(std::make_unique<NullAudioBackend>()) {}

AudioSystem::~AudioSystem() {
    for (auto& v : voices_) backend_->stop(v.id);
}

void AudioSystem::setBackend(std::unique_ptr<AudioBackend> backend) {
    // The ids must be stopped on the old backend before it is replaced. Playing sounds are not
    // carried over, but volume and pause are.
    for (auto& v : voices_) backend_->stop(v.id);
    voices_.clear();
    backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
    backend_->setMasterVolume(listenerVolume_);
    backend_->setPaused(paused_);
}

std::shared_ptr<const AudioClip> AudioSystem::clip(const std::string& name) {
    auto found = ClipSynth::find(name);
    // insert succeeds only the first time, so each missing name is warned about once.
    if (!found && unknown_.insert(name).second) engine_.log().warning("AudioSource: no clip named '" + name + "'");
    return found;
}

void AudioSystem::setListenerVolume(float v) {
    listenerVolume_ = std::clamp(v, 0.0f, 1.0f);
    backend_->setMasterVolume(listenerVolume_);
}

void AudioSystem::setPaused(bool p) {
    paused_ = p;
    backend_->setPaused(p);
}

VoiceParams AudioSystem::paramsOf(const Voice& v) const {
    const AudioSource& s = *v.source;
    const bool silent = s.mute || v.paused;
    // Only the source volume is clamped, so a scale of 2 on volume 1 sends 2. A negative pitch
    // becomes 0, at which the voice never advances.
    return {silent ? 0.0f : std::clamp(s.volume, 0.0f, 1.0f) * v.volumeScale, std::max(s.pitch, 0.0f), v.main && s.loop};
}

void AudioSystem::play(AudioSource& s, const std::string& clipName, float volumeScale, bool replaceMain) {
    // The old main voice ends before the lookup, so an unknown clip name still silences it.
    if (replaceMain)
        for (std::size_t i = voices_.size(); i-- > 0;)
            if (voices_[i].source == &s && voices_[i].main) end(i);
    auto c = clip(clipName);
    if (!c) return;
    Voice v{nextId_++, &s, c, std::max(volumeScale, 0.0f), replaceMain, 0.0, false, {}};
    v.sent = paramsOf(v);
    backend_->start(v.id, c, v.sent);
    voices_.push_back(std::move(v));
}

void AudioSystem::end(std::size_t index) {
    backend_->stop(voices_[index].id);
    voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(index));
}

void AudioSystem::stop(AudioSource& s) {
    for (std::size_t i = voices_.size(); i-- > 0;)
        if (voices_[i].source == &s) end(i);
}

// Only sets a flag; the backend hears of it as volume 0 at the next endFrame that isn't globally
// paused.
void AudioSystem::pause(AudioSource& s, bool paused) {
    for (auto& v : voices_)
        if (v.source == &s) v.paused = paused;
}

bool AudioSystem::isPlaying(const AudioSource& s) const {
    return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.source == &s && !v.paused; });
}

// Returning straight after stop matters: it erases from voices_, which invalidates this loop, and
// it has already ended all the source's voices.
void AudioSystem::componentDestroyed(Component& c) {
    // Every component of a whole scene comes by here: an address compare, not a cast each.
    for (const auto& v : voices_)
        if (static_cast<const Component*>(v.source) == &c) return stop(*v.source);
}

void AudioSystem::endFrame() {
    if (paused_) return;
    const double dt = engine_.clock().unscaledDeltaTime;
    // Going backwards lets end(i) erase without skipping a voice.
    for (std::size_t i = voices_.size(); i-- > 0;) {
        Voice& v = voices_[i];
        const VoiceParams now = paramsOf(v);
        if (!(now == v.sent)) {
            backend_->change(v.id, now);
            v.sent = now;
        }
        if (v.paused) continue;
        v.played += dt * now.pitch;
        const double length = v.clip->length();
        if (v.played < length) continue;
        // The overshoot carries into the next round: with length 2, 1.99 + 0.02 * 1.5 = 2.02 wraps
        // to 0.02. An empty clip ends even when looping, as fmod by 0 gives NaN.
        if (now.loop && length > 0) {
            v.played = std::fmod(v.played, length);
        } else {
            end(i);
        }
    }
}

}  // namespace engine
