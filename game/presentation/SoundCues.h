#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

// The short presentation cues (hits, coins, presses, panels, prizes), played once on top of each
// other through the audio source on this object. Silent while the sound switch is off.
class SoundCues : public engine::Component {
public:
    float volume = 0.8f;
    LOBSHOT_STATIC(engine::Ref<SoundCues>, inst)

    void awake() override;
    void onDestroy() override;

    // A clip name the synthesizer knows ("cup", "coin", "button", ...); nothing without a SoundCues.
    static void play(const std::string& cue, float volumeScale = 1);
};
