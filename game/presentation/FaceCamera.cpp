/*
 * Re-aims its object every frame along the line joining it to the main camera, and leaves the
 * rotation alone while there is no main camera.
 */
#include "game/presentation/FaceCamera.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

LOBSHOT_REGISTER(FaceCamera, "FaceCamera");

void FaceCamera::update() {
    const auto* cam = engine::Camera::main();
    if (!cam) return;
    const engine::Vec3 eye = cam->transform().position();
    transform().lookAt(2.0f * eye - transform().position());
}
