#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/shooting/LaunchData.h"

namespace engine {
class LineRenderer;
class Rigidbody;
}  // namespace engine

// A stand-alone launcher: draws the arc from its ball to a target every frame and throws the ball
// along it, exactly, when the space key goes down.
class BallLuncher : public engine::Component {
public:
    using LaunchData = ::LaunchData;

    engine::Ref<engine::Rigidbody> ball;
    engine::Ref<engine::Transform> target;
    float h = 25;
    float gravity = -18;
    bool drawPath = true;
    engine::Ref<engine::LineRenderer> lineRenderer;

    static constexpr int kLinePoints = 30;

    void start() override;
    void update() override;

    static float MinMaxFormula(float val, float minA, float maxA, float new_minA, float new_maxA);
    LaunchData CalculateLaunchData() const;
    void Launch();
    void DrawPath();
};
