#pragma once
#include "engine/core/Engine.h"
#include "engine/store/Store.h"

// The running game's saved store, for code with no component of its own to ask.
inline engine::Store& gameStore() { return engine::Engine::current().store(); }
