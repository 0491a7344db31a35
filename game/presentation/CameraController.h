#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

// Raises a camera rig with the followed object's best height, never lowering it; can shake the
// camera.
class CameraController : public engine::Component {
public:
    engine::Ref<engine::Transform> player;
    float offset = 2;
    float movespeed = 6;
    engine::Ref<engine::Transform> cameraTransform;
    engine::Vec3 target{0};
    // A level's rig may carry the scene's main camera instead of a camera of its own.
    bool useMainCamera = false;
    engine::Vec3 cameraLocalPosition{0};
    engine::Vec3 cameraLocalRotation{0};

    void awake() override;
    void start() override;
    void update() override;

    engine::Routine Shake(float duration, float amount);
};
