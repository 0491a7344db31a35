#pragma once
#include <deque>

#include "engine/render/Renderer.h"

namespace engine {

// A fading ribbon behind a moving object: it drops a point whenever the object has moved
// minVertexDistance, and each point lives `time` seconds.
class TrailRenderer : public Renderer {
public:
    struct Point {
        Vec3 position;
        double bornAt;
    };

    void lateUpdate() override;
    void onEnable() override { clear(); }
    void clear() { points_.clear(); }
    const std::deque<Point>& points() const { return points_; }
    // 0 at the newest point, 1 at one that is about to go.
    float ageOf(const Point& p) const;

    float time = 0.5f;
    float minVertexDistance = 0.05f;
    float widthStart = 0.2f, widthEnd = 0.0f;
    Color colorStart = Color::white(), colorEnd = Color::clear();
    bool emitting = true;

private:
    std::deque<Point> points_;
    double now_ = 0;
};

}  // namespace engine
