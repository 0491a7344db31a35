#pragma once
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

// On the main camera: half-speed time and a camera that follows the ball of the match-point throw.
class CameraSlowMotionManager : public engine::Component {
public:
    engine::Vec3 offset{0};
    engine::Ref<engine::GameObject> ObjectToFollow;
    LOBSHOT_STATIC(engine::Ref<CameraSlowMotionManager>, inst)
    float speedMod = 1;

    void awake() override;
    void start() override;
    void lateUpdate() override;

    void CameraFollowObject(engine::GameObject& obj);
    // Back to normal time, the normal physics step and the camera's own place.
    void StopFollowing();
    void StopSlowMo() { IsSlowMoStarted = false; }
    bool isSlowMoStarted() const { return IsSlowMoStarted; }

private:
    bool IsSlowMoStarted = false;
    engine::Vec3 homePosition_{0};
    engine::Quat homeRotation_{1, 0, 0, 0};
    // The physics step before the slow motion; kept for the run, a new scene starts at it again.
    LOBSHOT_STATIC(float, normalStep, 0.0f)
};
