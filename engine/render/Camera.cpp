/*
 * Builds the camera's view and projection matrices and converts points between world, viewport and
 * screen pixels. The point conversions do not use the matrices: they work in the camera's own
 * space, where z is the distance in front of it. World to screen goes through WorldToScreen, a
 * snapshot of pose, lens and screen; the way back goes through viewToWorld(). Each undoes the
 * other, so a change to the lens arithmetic in one has to be made in the other and in
 * projectionMatrix(), or picking drifts away from what is drawn.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/input/PointerRouter.h"

namespace engine {

LOBSHOT_REGISTER(Camera, "Camera")
    .field("fieldOfView", &Camera::fieldOfView)
    .field("nearClipPlane", &Camera::nearClipPlane)
    .field("farClipPlane", &Camera::farClipPlane)
    .field("backgroundColor", &Camera::backgroundColor)
    .field("depth", &Camera::depth)
    .field("orthographic", &Camera::orthographic)
    .field("orthographicSize", &Camera::orthographicSize);

// A tagged object whose cameras are all disabled is passed over and the search goes on with the
// next one. Callers must expect null, both without a running engine and without an enabled main
// camera.
Camera* Camera::main() {
    if (!Engine::hasCurrent()) return nullptr;
    for (GameObject* g : Engine::current().findObjectsWithTag("MainCamera"))
        for (Camera* c : g->getComponents<Camera>())
            if (c->enabled()) return c;
    return nullptr;
}

// Presses reach the world through a camera, so a scene with one routes them.
void Camera::onEnable() { engine().system<PointerRouter>(); }

// At least one pixel each way, because aspect() and screenToWorldPoint() divide by these.
Vec2 Camera::screenSize() const { return {std::max(engine().screenWidth(), 1), std::max(engine().screenHeight(), 1)}; }

float Camera::aspect() const {
    const Vec2 s = screenSize();
    return s.x / s.y;
}

// Only position and rotation enter, so scaling the camera's object does not change the view. The z
// flip comes last: a point 5 in front has z = 5 in camera space and -5 in view space.
Mat4 Camera::viewMatrix() const {
    const Mat4 camToWorld = glm::translate(Mat4(1), transform().position()) * glm::mat4_cast(transform().rotation());
    return glm::scale(Mat4(1), Vec3(1, 1, -1)) * glm::inverse(camToWorld);
}

Mat4 Camera::projectionMatrix(float aspectRatio) const {
    if (orthographic) {
        const float h = orthographicSize, w = h * aspectRatio;
        return glm::ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspective(glm::radians(fieldOfView), aspectRatio, nearClipPlane, farClipPlane);
}

// A point `distance` in front of the camera that shows at the given normalised device x, y.
Vec3 Camera::viewToWorld(const Vec2& ndc, float distance) const {
    // Half the height visible at that distance. With a 60 degree field, 10 units away, it is 10 *
    // tan(30°), about 5.77; an orthographic view has the same height at any distance.
    const float halfH = orthographic ? orthographicSize : distance * std::tan(glm::radians(fieldOfView) * 0.5f);
    const Vec3 local(ndc.x * halfH * aspect(), ndc.y * halfH, distance);
    return transform().position() + transform().rotation() * local;
}

Vec3 Camera::worldToViewportPoint(const Vec3& world) const { return WorldToScreen(*this).viewport(world); }

Camera::WorldToScreen::WorldToScreen(const Camera& camera)
    : toLocal_(glm::inverse(camera.transform().rotation())),
      origin_(camera.transform().position()),
      orthographic_(camera.orthographic),
      orthographicSize_(camera.orthographicSize),
      tanHalfFov_(std::tan(glm::radians(camera.fieldOfView) * 0.5f)),
      aspect_(camera.aspect()),
      screen_(camera.screenSize()) {}

Vec3 Camera::WorldToScreen::viewport(const Vec3& world) const {
    const Vec3 local = toLocal_ * (world - origin_);
    const float d = local.z;
    const float halfH = orthographic_ ? orthographicSize_ : d * tanHalfFov_;
    // In perspective a point level with the camera has no place on the screen, so the centre
    // stands in for a division by zero. Behind the camera d is negative and x and y come out
    // mirrored: check z before using them.
    if (halfH == 0) return {0.5f, 0.5f, d};
    const Vec2 ndc(local.x / (halfH * aspect_), local.y / halfH);
    return {(ndc.x + 1) * 0.5f, (ndc.y + 1) * 0.5f, d};
}

Vec3 Camera::WorldToScreen::screen(const Vec3& world) const {
    const Vec3 v = viewport(world);
    return {v.x * screen_.x, v.y * screen_.y, v.z};
}

// Stretches 0..1 to -1..1, so 0.75 becomes 0.5, halfway from the centre to the edge.
Vec3 Camera::viewportToWorldPoint(const Vec3& v) const { return viewToWorld(Vec2(v) * 2.0f - 1.0f, v.z); }

Vec3 Camera::worldToScreenPoint(const Vec3& world) const { return WorldToScreen(*this).screen(world); }

Vec3 Camera::screenToWorldPoint(const Vec3& screen) const {
    const Vec2 s = screenSize();
    return viewportToWorldPoint({screen.x / s.x, screen.y / s.y, screen.z});
}

Ray Camera::screenPointToRay(const Vec2& screen) const {
    const Vec3 nearPoint = screenToWorldPoint({screen, nearClipPlane});
    // Perspective rays spread from the eye, so a second point one unit deeper gives the direction.
    // Orthographic rays all run parallel to forward.
    const Vec3 farther = orthographic ? nearPoint + transform().forward() : screenToWorldPoint({screen, nearClipPlane + 1});
    return {nearPoint, glm::normalize(farther - nearPoint)};
}

}  // namespace engine
