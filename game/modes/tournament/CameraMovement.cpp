/*
 * Drives the court camera once a frame: it tilts down to its resting angle, glides towards a point
 * above and behind the target, and yaws with the target's sideways position. Zoom and target
 * switches only change the values this step reads, so they take effect through the same damping.
 * Shake moves the transform directly, and the damping pulls it back.
 */
#include "game/modes/tournament/CameraMovement.h"

#include <algorithm>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"

namespace RallexAsset {

LOBSHOT_REGISTER(CameraMovement, "RallexAsset.CameraMovement")
    .field("distance", &CameraMovement::distance)
    .field("height", &CameraMovement::height)
    .field("smoothness", &CameraMovement::smoothness)
    .field("rotationForce", &CameraMovement::rotationForce)
    .field("zoomHeightMultiplier", &CameraMovement::zoomHeightMultiplier)
    .field("yawOffset", &CameraMovement::yawOffset)
    .field("camTarget", &CameraMovement::camTarget);

using engine::Vec3;

Vec3 CameraMovement::smoothDamp(const Vec3& from, const Vec3& to, Vec3& v, float smoothTime, float dt) {
    // Keeps the division below finite when content sets the smoothing to zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vec3 change = from - to;
    const Vec3 temp = (v + omega * change) * dt;
    v = (v - omega * temp) * decay;
    return to + (change + temp) * decay;
}

void CameraMovement::lateUpdate() {
    if (!camTarget) return;
    const float dt = engine::Time::deltaTime();
    Vec3 euler = transform().localEulerAngles();
    if (euler.x < kTiltTo) euler.x = std::min(kTiltTo, euler.x + kTiltSpeed * dt);
    const Vec3 target = camTarget->position();
    transform().setPosition(
        smoothDamp(transform().position(), Vec3(target.x, target.y + height, target.z - distance), velocity, smoothness, dt));
    // With a force of 2 and an offset of 0, a target at x = 1.5 gives a yaw of 3 degrees.
    euler.y = target.x * rotationForce + yawOffset;
    transform().setLocalEulerAngles(euler);
}

engine::Routine CameraMovement::Shake(float duration, float amount) {
    const float until = engine::Time::time() + duration;
    while (engine::Time::time() < until) {
        const Vec3 offset(engine::Random::Range(-amount, amount), engine::Random::Range(-amount, amount),
                          engine::Random::Range(-amount, amount));
        // Offsets add to wherever the camera is now, with no stored rest position to return to.
        transform().setPosition(transform().position() + offset);
        co_await engine::NextFrame{};
    }
}

void CameraMovement::Zoom(bool zoomIn) {
    if (zoomIn) {
        height *= zoomHeightMultiplier;
    } else if (zoomHeightMultiplier != 0) {
        height /= zoomHeightMultiplier;
    }
}

void CameraMovement::SwitchTargetTemp(engine::Transform* newTarget, float duration, float smooth) {
    // The old target and smoothness are passed by value before the two lines below overwrite them.
    startRoutine(SwitchBack(camTarget, smoothness, duration));
    camTarget = newTarget;
    smoothness = smooth;
}

engine::Routine CameraMovement::SwitchBack(engine::Ref<engine::Transform> previous, float previousSmoothness, float duration) {
    co_await engine::WaitSeconds{duration};
    camTarget = previous;
    // The temporary smoothness lasts a second longer than the target, so the glide back uses it
    // too.
    co_await engine::WaitSeconds{1};
    smoothness = previousSmoothness;
}

}  // namespace RallexAsset
