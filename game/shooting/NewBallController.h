#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"

namespace engine {
class Camera;
class LineRenderer;
class Rigidbody;
}  // namespace engine

// A flick controller on the ball itself, by touch: the touch points at the ball's depth give one
// impulse, scaled per axis. In the first levels a guide line shows the flick while the finger is down.
class NewBallController : public engine::Component {
public:
    bool isReady = true;
    float maxMagnitude = 260;
    float nextBallDelay = 0.5f;
    float lastBallDelay = 2;
    float destroyBallDelay = 6;
    float sensitivity = 0.33f;
    float angleY = 1.5f;
    engine::Vec3 startPos{0};
    engine::Vec3 endPos{0};
    engine::Touch touch;
    engine::Camera* mainCamera = nullptr;
    engine::Ref<engine::LineRenderer> lineVisuale;
    int segments = 15;
    engine::Rigidbody* ballRg = nullptr;
    float forceX = 2.5f, forceY = 2.5f, forceZ = 3.5f;
    float drowX = 3, drowY = 3, drowZ = 2;
    bool FirstTimeBouncingSound = true;
    float HighestMagnitudeValue = 4;

    static constexpr int kGuideLineLevels = 4;  // the guide line shows up to this level number
    static constexpr float kShortestFlick = 0.3f;

    void start() override;
    void update() override;
    void onCollisionEnter(const engine::Collision& collision) override;

    void CroudMissedBallSound();

    // The world point under a screen point at the ball's depth.
    engine::Vec3 WorldPointAtBall(const engine::Vec2& screen) const;
    // The impulse of a flick between two world points; empty when it is too short or too long.
    std::optional<engine::Vec3> Impulse(const engine::Vec3& from, const engine::Vec3& to) const;
    // The guide line's points for the pointer at world point `pointer`.
    std::vector<engine::Vec3> GuidePoints(const engine::Vec3& pointer) const;

private:
    void Release();
    void DrawGuideLine();
};
