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
    void StopSlowMo() { IsSlowMoStarted = false; }
    bool isSlowMoStarted() const { return IsSlowMoStarted; }

private:
    bool IsSlowMoStarted = false;
};
