/*
 * Hands the cue's name to SoundCues from onEnable, so hiding and showing the object plays it
 * again.
 */
#include "game/presentation/CueOnEnable.h"

#include "engine/content/ComponentRegistry.h"
#include "game/presentation/SoundCues.h"

LOBSHOT_REGISTER(CueOnEnable, "CueOnEnable").field("cue", &CueOnEnable::cue);

void CueOnEnable::onEnable() { SoundCues::play(cue); }
