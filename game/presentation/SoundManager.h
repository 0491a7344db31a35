#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
}

// The game's shared sound cues; gameplay calls a cue and never touches these sources itself.
class SoundManager : public engine::Component {
public:
    std::vector<engine::Ref<engine::AudioSource>> CrowdCheerssSound;
    int random_CrowdCheerssSound = 0;
    engine::Ref<engine::AudioSource> BallHitSound;
    engine::Ref<engine::AudioSource> BallBouncingSound;
    engine::Ref<engine::AudioSource> WinUISound;
    engine::Ref<engine::AudioSource> LoseUISound;
    engine::Ref<engine::AudioSource> RacketSound;
    engine::Ref<engine::AudioSource> jumpAudio_Eggup;
    engine::Ref<engine::AudioSource> Referee_Whistle;
    bool isGameEnd = false;
    LOBSHOT_STATIC(engine::Ref<SoundManager>, inst)

    void awake() override;

    void PlayCrowdCheerssSound();
    void StopCrowdCheerssSound();
    void PlayBallHitSound();
    void PlayBallBouncingSound();
    void PlayJumpSound_EggUp(bool change_pitch);
    void PlayRacketSound();
    void PlayReferee_WhistleSound();
    void PlayWinlevelSound();
    void PlayLevelLoseSound();
    void StopAllSounds();

    // Sound is on unless "SoundsOn" holds exactly "false"; read afresh on every call.
    static bool SoundsOn();

    static constexpr float kPitchStep = 1.05f;

private:
    // The in-play cues fall silent while an end screen is up.
    bool inPlayCueAllowed() const { return SoundsOn() && !isGameEnd; }
};
