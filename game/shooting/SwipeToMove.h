#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"

namespace engine {
class LineRenderer;
}

// Slides an object over the floor under the finger; it snaps back when the finger lifts or the
// object leaves the area it may be slid in.
class SwipeToMove : public engine::Component {
public:
    engine::Ref<engine::Transform> CubePlayer;
    engine::Ref<engine::LineRenderer> lineRenderer;
    engine::Touch touch;
    float speedmodifire = 0.01f;
    engine::Vec3 PlayerStartPosition{0};

    static constexpr float kSideLimit = 6;
    static constexpr float kDepthLimit = 9;

    void start() override;
    void update() override;
};
