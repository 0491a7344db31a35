#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
}
namespace Tolvan::ZovoDade {
class Cup;
}

namespace host {

// A collider of a target, with what its kind says about its size, looked up once.
struct Shape {
    engine::Ref<engine::Collider> collider;
    engine::Vec3 half{0.5f};  // local half size, before the transform's scale
    bool round = false;       // a sphere: scaled by the largest axis
};

Shape shapeOf(engine::Collider& c);

// Where a ball should come down to count on a target: through the top of its catching volume, or
// onto the middle of a solid one (cans); with the half size of that opening.
struct Spot {
    engine::Vec3 point;
    engine::Vec2 half;
};

Spot spotOf(const Tolvan::ZovoDade::Cup& cup, const std::vector<Shape>& shapes);
// The same for a target looked at once: its colliders gathered now.
Spot spotOf(const Tolvan::ZovoDade::Cup& cup);

}  // namespace host
