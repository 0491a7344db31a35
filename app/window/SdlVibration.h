#pragma once
#include <SDL2/SDL.h>

#include <vector>

#include "engine/platform/Platform.h"

namespace window {

// A short buzz on every connected game controller that can rumble; nothing without one.
class SdlVibration : public engine::Vibration {
public:
    ~SdlVibration() override;
    void vibrate(int milliseconds) override;
    void controllerAdded(int joystickIndex);
    void controllerRemoved(SDL_JoystickID id);

private:
    std::vector<SDL_GameController*> controllers_;  // closed in the destructor
};

}  // namespace window
