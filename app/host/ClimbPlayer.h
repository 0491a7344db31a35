#pragma once
#include <functional>
#include <optional>

#include "engine/core/Math.h"

namespace engine {
class Engine;
class Input;
}  // namespace engine

namespace host {

// Plays a climb as a person does: holds a finger on the screen and drags sideways to turn the
// tower, bringing the next racket up under the egg as soon as the egg has bounced.
class ClimbPlayer {
public:
    // The level being played is a climb.
    static bool isClimb();
    // Once the climb is decided: won when the win panel opened, lost when the level was lost.
    static std::optional<bool> outcome();

    // One frame of play; true when the egg reached a new height.
    bool play(engine::Engine& e);
    // Lifts the finger, at the end of a climb.
    void release(engine::Engine& e);
    void reset();

    // Told of every touch this player makes, e.g. to write it down as an input script.
    std::function<void(engine::Engine&, const char* phase, engine::Vec2 at)> onTouch;

    // Sideways finger movement per frame.
    static constexpr float kMaxStepPixels = 45;

private:
    void touch(engine::Engine& e, const char* phase);

    bool down_ = false;
    engine::Vec2 finger_{0};
    float best_ = -1e9f;
};

}  // namespace host
