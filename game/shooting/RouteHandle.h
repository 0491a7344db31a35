#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class Route;
namespace engine {
class LineRenderer;
}

// The grip the finger drags to draw a route: the curve passes through it halfway, and the line
// shows the curve as drawn. It stays inside the court.
class RouteHandle : public engine::Component {
public:
    engine::Ref<Route> route;
    engine::Ref<engine::LineRenderer> line;
    engine::Vec2 minXZ{-4, -1};
    engine::Vec2 maxXZ{4, 9};
    int samples = 24;

    void lateUpdate() override;

    // The inner control points (both alike) of a curve from p0 to p3 that is at `middle` halfway.
    static engine::Vec3 ControlFor(const engine::Vec3& p0, const engine::Vec3& middle, const engine::Vec3& p3);
    // Bends `route` through `middle` and returns the curve's points.
    static std::vector<engine::Vec3> Bend(Route& route, const engine::Vec3& middle, int samples);
};
