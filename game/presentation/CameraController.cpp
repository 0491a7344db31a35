/*
 * Lifts the rig as the followed object climbs, and jolts the camera on request. start() takes the
 * rig's own position as the first target, update() raises that target and glides towards it, and
 * Shake() moves only the camera.
 */
#include "game/presentation/CameraController.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"

LOBSHOT_REGISTER(CameraController, "CameraController")
    .field("player", &CameraController::player)
    .field("offset", &CameraController::offset)
    .field("movespeed", &CameraController::movespeed)
    .field("cameraTransform", &CameraController::cameraTransform)
    .field("useMainCamera", &CameraController::useMainCamera)
    .field("cameraLocalPosition", &CameraController::cameraLocalPosition)
    .field("cameraLocalRotation", &CameraController::cameraLocalRotation);

void CameraController::awake() {
    if (!useMainCamera) return;
    auto* camera = engine::Camera::main();
    if (!camera) return;
    engine::Transform& t = camera->transform();
    // Parented first, because the local position and angles that follow are relative to the rig.
    t.setParent(&transform(), false);
    t.setLocalPosition(cameraLocalPosition);
    t.setLocalEulerAngles(cameraLocalRotation);
    cameraTransform = &t;
}

void CameraController::start() { target = transform().position(); }

void CameraController::update() {
    if (player) {
        const float h = player->position().y;
        // With offset 2 and target height 5, a player at 8 raises the target to 6, while one at 7
        // or below changes nothing.
        if (h > target.y + offset) target = engine::Vec3(0, h - offset, 0);
    }
    transform().setPosition(engine::moveTowards(transform().position(), target, movespeed * engine::Time::deltaTime()));
}

engine::Routine CameraController::Shake(float duration, float amount) {
    if (!cameraTransform) co_return;
    const engine::Ref<engine::Transform> camera = cameraTransform;
    // Kept in local space, so a rig that rises during the shake is not undone when the camera is
    // put back.
    const engine::Vec3 rest = camera->localPosition();
    for (float t = 0; t < duration; t += engine::Time::deltaTime()) {
        const engine::Vec3 jolt(engine::Random::Range(-amount, amount), engine::Random::Range(-amount, amount),
                                engine::Random::Range(-amount, amount));
        camera->setPosition(camera->position() + jolt);
        co_await engine::NextFrame{};
    }
    if (camera) camera->setLocalPosition(rest);
}
