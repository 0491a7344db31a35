#pragma once
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace RallexAsset {

// The court camera: tilts down into place, follows its target on a damped spring from behind and
// above, and turns with the target's side of the court.
class CameraMovement : public engine::Component {
public:
    float distance = 6;
    float height = 3;
    float smoothness = 0.3f;
    float rotationForce = 2;
    float zoomHeightMultiplier = 1.5f;
    // Yaw when the target stands in the middle; our court looks along +z, so content sets 0.
    float yawOffset = -180;
    engine::Ref<engine::Transform> camTarget;
    engine::Vec3 velocity{0};

    static constexpr float kTiltTo = 37;     // degrees
    static constexpr float kTiltSpeed = 40;  // degrees a second

    void lateUpdate() override;

    engine::Routine Shake(float duration, float amount);
    void Zoom(bool zoomIn);
    void SwitchTargetTemp(engine::Transform* newTarget, float duration, float smooth);

    // A critically damped step of `from` towards `to`, `velocity` the spring's state.
    static engine::Vec3 smoothDamp(const engine::Vec3& from, const engine::Vec3& to, engine::Vec3& velocity, float smoothTime, float dt);

private:
    engine::Routine SwitchBack(engine::Ref<engine::Transform> previous, float previousSmoothness, float duration);
};

}  // namespace RallexAsset
