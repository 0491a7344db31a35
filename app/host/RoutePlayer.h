#pragma once
#include <optional>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine
class Route;

namespace host {

// Plays the levels whose ball rides a drawn route, through the finger only: it finds where the
// route's handle must go for the ball's way to clear everything solid, drags it there and lets
// go; after a miss it tries the next such place.
class RoutePlayer {
public:
    static bool plays(engine::Engine& e);

    // One frame of play; true on the frame the finger let a ball go.
    bool frame(engine::Engine& e, double now);

    // Where the handle should go: the clear way nearest the straight one, skipping `skip` of
    // them; empty when no way is clear.
    static std::optional<engine::Vec3> handleSpot(engine::Engine& e, Route& route, const engine::Vec3& handle, int skip);

    static constexpr float kStepPixels = 40;

private:
    enum class Phase { Waiting, Dragging, Riding };
    Phase phase_ = Phase::Waiting;
    engine::Ref<engine::GameObject> ball_;
    double since_ = 0;
    double rideEnd_ = -1;
    engine::Vec2 finger_{0}, goal_{0};
    int misses_ = 0;
    int cupsBefore_ = 0;
};

}  // namespace host
