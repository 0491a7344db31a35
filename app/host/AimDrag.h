#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Engine;
}

namespace host {

// A finger on the aimed controller: its drag moves the aim point across the court, screen x
// along x and screen y along z.
class AimDrag {
public:
    static constexpr float kPixelsPerUnit = 100;  // the controller moves 0.01 units a pixel
    static constexpr float kMaxStepPixels = 45;   // finger movement per frame

    // The drag, in pixels, that moves the aim point from `from` to `to`.
    static engine::Vec2 between(const engine::Vec3& from, const engine::Vec3& to);
    // This frame's finger movement, in pixels, while the aim point has `left` (world units across
    // the court) still to go.
    static engine::Vec2 step(engine::Vec2 left);
    // Near `start`, a place for the finger to go down and, `drag` later, come up that presses no
    // interface element.
    static engine::Vec2 clearStart(engine::Engine& e, engine::Vec2 start, engine::Vec2 drag);

    // The finger's way for a throw of the waiting ball that comes down through the world point
    // `spot`: down at the first point, a move a frame through the others, up at the last. It goes
    // down on the ball as the camera shows it, moved as little as keeps the drag on the screen and
    // off the interface. Empty, with the reason in `why`, when no ball waits on the controller or
    // no aim point within its bounds throws there.
    static std::vector<engine::Vec2> throwAt(engine::Engine& e, const engine::Vec3& spot, std::string& why);
};

}  // namespace host
