#pragma once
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
};

}  // namespace host
