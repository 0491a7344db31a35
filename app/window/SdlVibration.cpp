/*
 * Keeps a list of open controllers, updated as they come and go, and sends each rumble to all of
 * them.
 */
#include "app/window/SdlVibration.h"

#include <algorithm>

namespace window {

SdlVibration::~SdlVibration() {
    for (auto* c : controllers_) SDL_GameControllerClose(c);
}

void SdlVibration::controllerAdded(int joystickIndex) {
    if (!SDL_IsGameController(joystickIndex)) return;
    if (auto* c = SDL_GameControllerOpen(joystickIndex)) controllers_.push_back(c);
}

void SdlVibration::controllerRemoved(SDL_JoystickID id) {
    // Matched by instance id, not by the index used when adding, and closed before its pointer
    // leaves the list.
    std::erase_if(controllers_, [id](SDL_GameController* c) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) != id) return false;
        SDL_GameControllerClose(c);
        return true;
    });
}

void SdlVibration::vibrate(int milliseconds) {
    // A request of 0 becomes 1 ms, and 5000 becomes one second.
    const Uint32 ms = static_cast<Uint32>(std::clamp(milliseconds, 1, 1000));
    for (auto* c : controllers_) SDL_GameControllerRumble(c, 0x9000, 0xC000, ms);
}

}  // namespace window
