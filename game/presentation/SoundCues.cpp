/*
 * The first instance to wake serves the static play calls and ties button clicks to the "button"
 * cue; its destruction undoes both.
 */
#include "game/presentation/SoundCues.h"

#include "engine/audio/AudioSource.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "game/presentation/SoundManager.h"

LOBSHOT_REGISTER(SoundCues, "SoundCues").field("volume", &SoundCues::volume);

void SoundCues::awake() {
    if (inst()) return;
    inst() = this;
    engine::Button::anyClick() = [] { play("button"); };
}

void SoundCues::onDestroy() {
    // A second instance never took the slot, so its end must not unhook the first.
    if (inst().unsafeRaw() != this) return;
    inst().reset();
    engine::Button::anyClick() = nullptr;
}

void SoundCues::play(const std::string& cue, float volumeScale) {
    auto& cues = inst();
    if (!cues || !SoundManager::SoundsOn()) return;
    if (auto* source = cues->getComponent<engine::AudioSource>()) source->playOneShot(cue, cues->volume * volumeScale);
}
