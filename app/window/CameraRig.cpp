#include "app/window/CameraRig.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#if __has_include("engine/render/Camera.h")
#include "engine/render/Camera.h"
#define LOBSHOT_HAS_CAMERA 1
#endif

namespace window {

CameraRig CameraRig::of(engine::Engine& engine, float aspect) {
    CameraRig r;
    bool found = false;
#ifdef LOBSHOT_HAS_CAMERA
    if (auto* cam = engine::Camera::main()) {
        r.view = cam->viewMatrix();
        r.projection = cam->projectionMatrix(aspect);
        r.background = cam->backgroundColor;
        found = true;
    }
#endif
    (void)engine;
    if (!found) {
        // Behind the player, looking down the court (+z), x to the right.
        r.view = glm::lookAtLH(engine::Vec3(0, 6, -6), engine::Vec3(0, 0, 4), engine::Vec3(0, 1, 0));
        r.projection = glm::perspectiveLH_NO(glm::radians(60.0f), aspect, 0.3f, 200.0f);
    }
    const engine::Mat4 inv = glm::inverse(r.view);
    r.position = engine::Vec3(inv[3]);
    r.right = glm::normalize(engine::Vec3(inv[0]));
    r.up = glm::normalize(engine::Vec3(inv[1]));
    // The way the eye looks: whatever projects to the screen centre, further away.
    const engine::Mat4 invVp = glm::inverse(r.projection * r.view);
    const engine::Vec4 nearC = invVp * engine::Vec4(0, 0, -1, 1), farC = invVp * engine::Vec4(0, 0, 1, 1);
    r.forward = glm::normalize(engine::Vec3(farC) / farC.w - engine::Vec3(nearC) / nearC.w);
    return r;
}

}  // namespace window
