/*
 * Starts and stops the scene's audio sources on behalf of gameplay, which reaches them through
 * inst(). In-play cues pass through inPlayCueAllowed, which combines the saved sound switch with
 * isGameEnd, while the win and lose sounds ask only for the switch. Stopping is not gated at all.
 */
#include "game/presentation/SoundManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/store/Store.h"
#include "game/core/GameStore.h"
#include "game/core/SavedKeys.h"
#include "game/presentation/CrowdRandom.h"

LOBSHOT_REGISTER(SoundManager, "SoundManager")
    .field("CrowdCheerssSound", &SoundManager::CrowdCheerssSound)
    .field("BallHitSound", &SoundManager::BallHitSound)
    .field("BallBouncingSound", &SoundManager::BallBouncingSound)
    .field("WinUISound", &SoundManager::WinUISound)
    .field("LoseUISound", &SoundManager::LoseUISound)
    .field("RacketSound", &SoundManager::RacketSound)
    .field("jumpAudio_Eggup", &SoundManager::jumpAudio_Eggup)
    .field("Referee_Whistle", &SoundManager::Referee_Whistle)
    .method("PlayCrowdCheerssSound", &SoundManager::PlayCrowdCheerssSound)
    .method("StopCrowdCheerssSound", &SoundManager::StopCrowdCheerssSound)
    .method("PlayBallHitSound", &SoundManager::PlayBallHitSound)
    .method("StopAllSounds", &SoundManager::StopAllSounds);

void SoundManager::awake() {
    if (!inst()) inst() = this;
    // ShootTextManager reads this flag too, so while it is true the court words are held back
    // along with the cues.
    isGameEnd = false;
}

// A missing key falls back to "true", so a fresh store has sound.
bool SoundManager::SoundsOn() { return gameStore().getString(SavedKeys::SoundsOn, "true") != "false"; }

void SoundManager::PlayCrowdCheerssSound() {
    if (!inPlayCueAllowed()) return;
    if (CrowdCheerssSound.empty()) {
        engine::Debug::logError("SoundManager: no crowd cheers in the scene");
        return;
    }
    random_CrowdCheerssSound = CrowdRandom::Range(0, static_cast<int>(CrowdCheerssSound.size()));
    CrowdCheerssSound[static_cast<std::size_t>(random_CrowdCheerssSound)]->play();
}

void SoundManager::StopCrowdCheerssSound() {
    for (auto& cheer : CrowdCheerssSound) cheer->stop();
}

void SoundManager::PlayBallHitSound() {
    if (inPlayCueAllowed()) BallHitSound->play();
}

void SoundManager::PlayBallBouncingSound() {
    if (inPlayCueAllowed()) BallBouncingSound->play();
}

void SoundManager::PlayJumpSound_EggUp(bool change_pitch) {
    if (!inPlayCueAllowed()) return;
    // With true, each call raises the pitch another 5 percent, from 1 to 1.05 to 1.1025; false
    // puts it back to 1.
    jumpAudio_Eggup->pitch = change_pitch ? jumpAudio_Eggup->pitch * kPitchStep : 1.0f;
    jumpAudio_Eggup->play();
}

void SoundManager::PlayRacketSound() {
    if (!inPlayCueAllowed()) return;
    // Compounds on every contact; the scene pitch comes back with the next scene load.
    RacketSound->pitch *= kPitchStep;
    RacketSound->play();
}

void SoundManager::PlayReferee_WhistleSound() {
    if (inPlayCueAllowed()) Referee_Whistle->play();
}

void SoundManager::PlayWinlevelSound() {
    // Testing isGameEnd here would mute the end screen's own sound.
    if (SoundsOn()) WinUISound->play();
}

void SoundManager::PlayLevelLoseSound() {
    if (SoundsOn()) LoseUISound->play();
}

void SoundManager::StopAllSounds() {
    // Only the cheers, the hit and the bounce are cut; the other sources play on.
    StopCrowdCheerssSound();
    BallHitSound->stop();
    BallBouncingSound->stop();
}
