#pragma once
#include "engine/core/Component.h"

namespace engine {

// Where the game hears from; its global volume scales every sound.
class AudioListener : public Component {
public:
    static float volume();
    static void setVolume(float v);  // clamped to 0..1
    static void setPause(bool paused);
    static bool pause();
};

}  // namespace engine
