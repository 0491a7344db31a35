#pragma once
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

// A polyline drawn as a flat ribbon facing the camera; width and colour run from start to end.
class LineRenderer : public Renderer {
public:
    int positionCount() const { return static_cast<int>(positions.size()); }
    void setPositionCount(int count);  // new points start at the origin
    Vec3 getPosition(int index) const;
    void setPosition(int index, const Vec3& p);  // out of range is ignored
    void setPositions(const std::vector<Vec3>& points) { positions = points; }
    const std::vector<Vec3>& getPositions() const { return positions; }
    // The points in world space, whatever useWorldSpace says.
    std::vector<Vec3> worldPositions() const;
    float widthAt(float t) const { return widthStart + (widthEnd - widthStart) * t; }
    Color colorAt(float t) const { return Color::lerp(colorStart, colorEnd, t); }

    std::vector<Vec3> positions;
    float widthStart = 0.1f, widthEnd = 0.1f;
    Color colorStart = Color::white(), colorEnd = Color::white();
    bool useWorldSpace = true;
    bool loop = false;
};

}  // namespace engine
