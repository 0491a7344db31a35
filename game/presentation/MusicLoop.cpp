/*
 * Compares the sound switch with the source every frame and acts only when they disagree, so a
 * playing tune is not restarted and one that stopped is taken up again.
 */
#include "game/presentation/MusicLoop.h"

#include "engine/audio/AudioSource.h"
#include "engine/content/ComponentRegistry.h"
#include "game/presentation/SoundManager.h"

LOBSHOT_REGISTER(MusicLoop, "MusicLoop");

void MusicLoop::update() {
    auto* source = getComponent<engine::AudioSource>();
    if (!source) return;
    const bool want = SoundManager::SoundsOn();
    if (want && !source->isPlaying()) source->play();
    if (!want && source->isPlaying()) source->stop();
}
