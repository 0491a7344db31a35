/*
 * Stores a line's points and hands them out in world space. Points are kept as they were given,
 * and useWorldSpace decides only on reading whether the transform applies.
 */
#include "engine/render/LineRenderer.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Transform.h"

namespace engine {

LOBSHOT_REGISTER(LineRenderer, "LineRenderer")
    .base<Renderer>()
    .field("positions", &LineRenderer::positions)
    .field("widthStart", &LineRenderer::widthStart)
    .field("widthEnd", &LineRenderer::widthEnd)
    .field("colorStart", &LineRenderer::colorStart)
    .field("colorEnd", &LineRenderer::colorEnd)
    .field("useWorldSpace", &LineRenderer::useWorldSpace)
    .field("loop", &LineRenderer::loop);

// A negative count empties the line. Shrinking drops points from the end; growing keeps the
// existing ones.
void LineRenderer::setPositionCount(int count) { positions.resize(count < 0 ? 0 : count, Vec3(0)); }

// An index out of range yields the origin, which looks the same as a real point there.
Vec3 LineRenderer::getPosition(int index) const { return index >= 0 && index < positionCount() ? positions[index] : Vec3(0); }

void LineRenderer::setPosition(int index, const Vec3& p) {
    if (index >= 0 && index < positionCount()) positions[index] = p;
}

std::vector<Vec3> LineRenderer::worldPositions() const {
    if (useWorldSpace) return positions;
    std::vector<Vec3> out;
    out.reserve(positions.size());
    const Mat4& m = transform().localToWorld();
    // The w of 1 makes the object's position count as well as its rotation and scale.
    for (const auto& p : positions) out.push_back(Vec3(m * Vec4(p, 1)));
    return out;
}

}  // namespace engine
