#pragma once
#include <string>

#include "engine/core/Component.h"

namespace engine {

class AudioSystem;

// A sound player on an object: clip by name (see ClipSynth), volume, pitch, loop. The engine keeps
// it as data and times it; the audio backend makes it heard. playOnAwake is off unless content
// turns it on.
class AudioSource : public Component {
public:
    void play();                                                           // from the start, replacing what it played
    void playOneShot(const std::string& clipName, float volumeScale = 1);  // on top, once
    void stop();                                                           // every sound of this source
    void pause();
    void unPause();
    bool isPlaying() const;

    std::string clip;
    float volume = 1;  // 0..1
    float pitch = 1;   // playback speed
    bool loop = false;
    bool playOnAwake = false;
    bool mute = false;

    void onEnable() override;
    void onDisable() override;

private:
    AudioSystem& audio();
    // Set on the first play: the music asks every frame, and an engine's systems outlive its objects.
    AudioSystem* audio_ = nullptr;
};

}  // namespace engine
