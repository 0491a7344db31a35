/*
 * Keeps the handle inside its rectangle on each late update, bends the route through it and
 * redraws the line from the same curve. The route's end points stay put; only P1 and P2 are moved.
 */
#include "game/shooting/RouteHandle.h"

#include <algorithm>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "game/shooting/Bezier.h"
#include "game/shooting/Route.h"

LOBSHOT_REGISTER(RouteHandle, "RouteHandle")
    .field("route", &RouteHandle::route)
    .field("line", &RouteHandle::line)
    .field("minXZ", &RouteHandle::minXZ)
    .field("maxXZ", &RouteHandle::maxXZ)
    .field("samples", &RouteHandle::samples)
    .check([](const RouteHandle& h) -> std::string { return h.route ? "" : "route: a handle needs the route it bends"; });

engine::Vec3 RouteHandle::ControlFor(const engine::Vec3& p0, const engine::Vec3& middle, const engine::Vec3& p3) {
    // Halfway a cubic is (P0 + 3 P1 + 3 P2 + P3) / 8; with P1 = P2 that solves for them.
    return (8.0f * middle - p0 - p3) / 6.0f;
}

std::vector<engine::Vec3> RouteHandle::Bend(Route& route, const engine::Vec3& middle, int samples) {
    auto p = route.Points();
    const engine::Vec3 c = ControlFor(p[0], middle, p[3]);
    route.ChangePointPosition(1, c);
    route.ChangePointPosition(2, c);
    // The copy was read before the move, so it needs the new points too, or the samples would show
    // the old curve.
    p[1] = p[2] = c;
    std::vector<engine::Vec3> points;
    // Two samples at least, so that n - 1 is not zero; the first lies on P0 and the last on P3.
    const int n = std::max(2, samples);
    for (int i = 0; i < n; ++i) points.push_back(Bezier::PointAt(p, static_cast<float>(i) / static_cast<float>(n - 1)));
    return points;
}

void RouteHandle::lateUpdate() {
    if (!route) return;
    auto& t = transform();
    engine::Vec3 at = t.position();
    at.x = std::clamp(at.x, minXZ.x, maxXZ.x);
    // The y of both bounds holds a z limit. Each minimum must not exceed its maximum, which
    // std::clamp requires.
    at.z = std::clamp(at.z, minXZ.y, maxXZ.y);
    t.setPosition(at);
    auto points = Bend(*route, at, samples);
    if (line) line->setPositions(points);
}
