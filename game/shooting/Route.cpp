/*
 * Collects the control points from the route's children on waking, then reads and moves them
 * through those transforms, so the curve follows its children wherever they go.
 */
#include "game/shooting/Route.h"

#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Transform.h"

LOBSHOT_REGISTER(Route, "Route").check([](const Route& r) -> std::string {
    const int n = r.transform().childCount();
    if (n >= Route::kPoints) return "";
    return "a route needs four control points (its children P0 to P3), it has " + std::to_string(n);
});

void Route::awake() {
    // The route that wakes last is the one inst() gives.
    inst() = this;
    for (int i = 0; i < kPoints && i < transform().childCount(); ++i) controlePoints[i] = transform().child(i);
}

void Route::ChangePointPosition(int index, const engine::Vec3& position) {
    if (index < 0 || index >= kPoints || !controlePoints[index]) return;
    controlePoints[index]->setPosition(position);
}

std::array<engine::Vec3, Route::kPoints> Route::Points() const {
    std::array<engine::Vec3, kPoints> p{};
    // A point without a child falls back to the route's own position, so the array is completely
    // filled.
    for (int i = 0; i < kPoints; ++i) p[i] = controlePoints[i] ? controlePoints[i]->position() : transform().position();
    return p;
}
