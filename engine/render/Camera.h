#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Ray.h"

namespace engine {

// A view into the world: looks along its transform's forward (+z) with y up. Screen points are in
// pixels with the origin at the bottom left; their z is the distance in front of the camera.
class Camera : public Component {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    float depth = 0;  // cameras draw in increasing depth
    bool orthographic = false;
    float orthographicSize = 5;  // half the view's height in world units

    // The enabled camera on the first active object tagged "MainCamera".
    static Camera* main();

    void onEnable() override;

    float aspect() const;     // of the host's screen
    Mat4 viewMatrix() const;  // world to view, OpenGL style (the view looks down -z)
    Mat4 projectionMatrix(float aspect) const;

    Vec3 worldToScreenPoint(const Vec3& world) const;
    Vec3 screenToWorldPoint(const Vec3& screen) const;
    Vec3 worldToViewportPoint(const Vec3& world) const;  // (0,0) bottom left to (1,1) top right
    Vec3 viewportToWorldPoint(const Vec3& viewport) const;
    // From the near plane through the screen point.
    Ray screenPointToRay(const Vec2& screen) const;
    Ray screenPointToRay(const Vec3& screen) const { return screenPointToRay(Vec2(screen)); }

    // worldToViewportPoint and worldToScreenPoint for many points while the camera stands still:
    // its pose, lens and screen are read once.
    class WorldToScreen {
    public:
        explicit WorldToScreen(const Camera& camera);
        Vec3 viewport(const Vec3& world) const;
        Vec3 screen(const Vec3& world) const;

    private:
        Quat toLocal_;
        Vec3 origin_;
        bool orthographic_;
        float orthographicSize_, tanHalfFov_, aspect_;
        Vec2 screen_;
    };

private:
    Vec2 screenSize() const;
    Vec3 viewToWorld(const Vec2& ndc, float distance) const;
};

}  // namespace engine
