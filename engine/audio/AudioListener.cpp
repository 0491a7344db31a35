/*
 * Forwards the static volume and pause calls to the current engine's AudioSystem, so both settings
 * belong to the engine and not to a listener object, and last whether or not a listener exists.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"

namespace engine {

LOBSHOT_REGISTER(AudioListener, "AudioListener");

float AudioListener::volume() { return Engine::current().system<AudioSystem>().listenerVolume(); }
void AudioListener::setVolume(float v) { Engine::current().system<AudioSystem>().setListenerVolume(v); }
void AudioListener::setPause(bool paused) { Engine::current().system<AudioSystem>().setPaused(paused); }
bool AudioListener::pause() { return Engine::current().system<AudioSystem>().paused(); }

}  // namespace engine
