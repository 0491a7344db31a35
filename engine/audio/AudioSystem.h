#pragma once
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/DestroyWatcher.h"
#include "engine/core/Subsystem.h"

namespace engine {

class AudioSource;
class Engine;

// The engine's side of sound: the voices the sources started and how far along they are (in real
// time, unaffected by the time scale), and the listener volume. Everything is forwarded to the
// backend: the null one headless, the mixer in the window.
class AudioSystem : public Subsystem, public DestroyWatcher {
public:
    explicit AudioSystem(Engine& engine);
    ~AudioSystem() override;
    int order() const override { return 60; }
    void endFrame() override;
    void componentDestroyed(Component& c) override;

    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }

    // Shared by every engine; its samples are made only when a backend reads them. nullptr (and
    // one warning) for a name nobody knows.
    std::shared_ptr<const AudioClip> clip(const std::string& name);

    float listenerVolume() const { return listenerVolume_; }
    void setListenerVolume(float v);
    bool paused() const { return paused_; }
    void setPaused(bool p);

    // Sources.
    void play(AudioSource& s, const std::string& clipName, float volumeScale, bool replaceMain);
    void stop(AudioSource& s);
    void pause(AudioSource& s, bool paused);
    bool isPlaying(const AudioSource& s) const;
    int voiceCount() const { return static_cast<int>(voices_.size()); }

    struct Voice {
        int id;
        AudioSource* source;
        std::shared_ptr<const AudioClip> clip;
        float volumeScale;
        bool main;      // the source's play(), as opposed to a one-shot
        double played;  // seconds of the clip already played
        bool paused;
        VoiceParams sent;
    };
    const std::vector<Voice>& voices() const { return voices_; }

private:
    VoiceParams paramsOf(const Voice& v) const;
    void end(std::size_t index);

    Engine& engine_;
    std::unique_ptr<AudioBackend> backend_;
    std::unordered_set<std::string> unknown_;
    std::vector<Voice> voices_;
    int nextId_ = 1;
    float listenerVolume_ = 1;
    bool paused_ = false;
};

}  // namespace engine
