/*
 * Checks the camera's conversions between world and screen, and the choice of the main camera. The
 * parameterised test places a camera, takes points in front of it to the screen and back, and
 * compares the result with the pick ray and with the matrices used for drawing, for perspective
 * and orthographic views alike. The screen is 1080 x 1920 unless a test changes it, with the
 * origin at the bottom left.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "tests/support/TestEngine.h"

using namespace engine;

namespace {

struct ViewCase {
    const char* name;
    bool orthographic;
    Vec3 position;
    Vec3 euler;
};

class CameraViewTest : public ::testing::TestWithParam<ViewCase> {
protected:
    testing_support::TestEngine t;
    Camera& make() {
        auto& g = t.engine.createObject("Cam");
        g.setTag("MainCamera");
        g.transform().setPosition(GetParam().position);
        g.transform().setEulerAngles(GetParam().euler);
        auto& cam = g.addComponent<Camera>();
        cam.orthographic = GetParam().orthographic;
        return cam;
    }
};

TEST_P(CameraViewTest, ScreenAndWorldRoundTrip) {
    Camera& cam = make();
    const Transform& ct = cam.transform();
    for (Vec3 local : {Vec3(0, 0, 5), Vec3(1.5f, -2, 8), Vec3(-3, 4, 20), Vec3(0.2f, 0.1f, 0.5f)}) {
        // The points are chosen in the camera's own space, so local.z is the depth that
        // worldToScreenPoint has to return, however the camera is turned.
        const Vec3 world = ct.position() + ct.rotation() * local;
        const Vec3 screen = cam.worldToScreenPoint(world);
        EXPECT_NEAR(screen.z, local.z, 1e-4f) << "depth in front of the camera";
        EXPECT_LT(glm::length(cam.screenToWorldPoint(screen) - world), 1e-3f);

        // The ray through that pixel passes through the point, from the near plane.
        const Ray ray = cam.screenPointToRay(Vec2(screen));
        EXPECT_NEAR(glm::length(ray.direction), 1, 1e-5f);
        // The spot on the ray closest to `world`; if the two coincide, the ray passes through the
        // point.
        const Vec3 along = ray.origin + ray.direction * glm::dot(world - ray.origin, ray.direction);
        EXPECT_LT(glm::length(along - world), 1e-3f);
        // Measured along the view direction, not along the ray, because the near plane is flat and
        // a slanted ray has travelled farther when it crosses it.
        EXPECT_NEAR(glm::dot(ray.origin - ct.position(), ct.forward()), cam.nearClipPlane, 1e-4f);

        // The renderer's matrices agree with the conversions.
        const Vec4 clip = cam.projectionMatrix(cam.aspect()) * cam.viewMatrix() * Vec4(world, 1);
        // Dividing by w gives -1 to 1 across the screen, which the next lines turn into pixels: 0
        // becomes 0.5 * 1080 = 540.
        const Vec2 ndc = Vec2(clip) / clip.w;
        EXPECT_NEAR((ndc.x + 1) * 0.5f * 1080, screen.x, 0.05f);
        EXPECT_NEAR((ndc.y + 1) * 0.5f * 1920, screen.y, 0.05f);
    }
    // The middle of the screen is straight ahead; up on the screen is up for the camera.
    EXPECT_LT(glm::length(cam.screenToWorldPoint({540, 960, 3}) - (ct.position() + ct.forward() * 3.0f)), 1e-4f);
    // Rules out a flipped axis, which the round trip alone would not notice if both directions
    // were flipped.
    EXPECT_GT(glm::dot(cam.screenToWorldPoint({540, 1900, 3}) - cam.screenToWorldPoint({540, 960, 3}), ct.up()), 0);
    EXPECT_GT(glm::dot(cam.screenToWorldPoint({1000, 960, 3}) - cam.screenToWorldPoint({540, 960, 3}), ct.right()), 0);
}

INSTANTIATE_TEST_SUITE_P(Camera, CameraViewTest,
                         ::testing::Values(ViewCase{"Perspective", false, {0, 0, 0}, {0, 0, 0}},
                                           ViewCase{"TiltedDownTheCourt", false, {0.5f, 4, -6}, {30, 10, 0}},
                                           ViewCase{"Orthographic", true, {2, 1, -3}, {0, 45, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Camera, MainIsTheEnabledCameraOnTheTaggedObject) {
    testing_support::TestEngine t;
    // With no camera at all, and later with only an untagged one, the answer is nullptr and not
    // some fallback.
    EXPECT_EQ(Camera::main(), nullptr);
    auto& untagged = t.engine.createObject("Other");
    untagged.addComponent<Camera>();
    EXPECT_EQ(Camera::main(), nullptr);
    auto& first = t.engine.createObject("First");
    first.setTag("MainCamera");
    auto& off = first.addComponent<Camera>();
    off.setEnabled(false);
    auto& second = t.engine.createObject("Second");
    second.setTag("MainCamera");
    auto& on = second.addComponent<Camera>();
    // The camera on First is switched off and is passed over, though its object has the tag and
    // was made earlier.
    EXPECT_EQ(Camera::main(), &on);
    off.setEnabled(true);
    // With both enabled, the one on the object created first wins. No frame runs in between, so
    // the change counts at once.
    EXPECT_EQ(Camera::main(), &off);
    // The camera itself stays enabled here; an inactive object is enough to rule it out.
    first.setActive(false);
    EXPECT_EQ(Camera::main(), &on);
}

TEST(Camera, ScreenSizeComesFromTheHost) {
    testing_support::TestEngine t;
    auto& cam = t.engine.createObject("Cam").addComponent<Camera>();
    EXPECT_FLOAT_EQ(cam.aspect(), 1080.0f / 1920.0f);
    EXPECT_NEAR(cam.worldToScreenPoint({0, 0, 10}).x, 540, 1e-3f);
    t.engine.setScreenSize(540, 960);
    // Half the width moves the middle from 540 to 270 without a frame, so the size is read when
    // the conversion is made. The proportions are unchanged, which leaves the pixel size as the
    // only difference.
    EXPECT_NEAR(cam.worldToScreenPoint({0, 0, 10}).x, 270, 1e-3f);
}

}  // namespace
