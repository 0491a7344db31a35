/*
 * Looks the source up in start and draws its pitch between `min` and `max` in Set, which therefore
 * needs start to have run and an AudioSource on the object.
 */
#include "game/presentation/RandomPitch.h"

#include "engine/audio/AudioSource.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Random.h"

LOBSHOT_REGISTER(RandomPitch, "RandomPitch")
    .field("min", &RandomPitch::min)
    .field("max", &RandomPitch::max)
    .method("Set", &RandomPitch::Set);

void RandomPitch::start() { source = getComponent<engine::AudioSource>(); }

void RandomPitch::Set() { source->pitch = engine::Random::Range(min, max); }
