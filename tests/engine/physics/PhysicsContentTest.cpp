/*
 * Loads object templates from the test fixtures and checks that their bodies, colliders and camera
 * come out with the declared values, that children are tied to the parent's body, and that a clone
 * behaves like its source. Values are read straight after loading, before any frame could change
 * them, and only then is one frame run to see the clone move.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "tests/engine/physics/PhysicsScene.h"
#include "tests/support/TestEngine.h"

using namespace engine;

namespace {

struct PhysicsContent : ::testing::Test {
    // The engine is given the physics fixtures as its content folder, so the template paths below
    // are relative to that.
    testing_support::TestEngine t{1, std::filesystem::path(LOBSHOT_SOURCE_DIR) / "tests/fixtures/physics"};
};

TEST_F(PhysicsContent, TemplatesDeclareBodiesAndColliders) {
    auto& ball = t.engine.instantiate("templates/ball.json");
    auto* sphere = ball.getComponent<SphereCollider>();
    auto* rb = ball.getComponent<Rigidbody>();
    ASSERT_TRUE(sphere && rb);
    EXPECT_FLOAT_EQ(sphere->radius(), 0.05f);
    EXPECT_FLOAT_EQ(sphere->material().bounciness, 0.6f);
    EXPECT_FLOAT_EQ(sphere->material().dynamicFriction, 0.6f) << "unnamed fields keep their defaults";
    EXPECT_FLOAT_EQ(rb->mass(), 0.2f);
    EXPECT_TRUE(rb->freezeRotation());
    EXPECT_EQ(rb->velocity(), Vec3(0, 0, 3));
    // The collider has to find the body on its own object, and further down the rim has to find
    // the one on its parent.
    EXPECT_EQ(sphere->attachedRigidbody(), rb);

    auto& basket = t.engine.instantiate("templates/basket.json");
    EXPECT_TRUE(basket.getComponent<Rigidbody>()->isKinematic());
    auto* rim = basket.childByName("Rim")->getComponent<CapsuleCollider>();
    EXPECT_EQ(rim->direction(), 0);
    EXPECT_EQ(rim->attachedRigidbody(), basket.getComponent<Rigidbody>()) << "a child collider joins the body";
    auto* net = basket.childByName("Net")->getComponent<BoxCollider>();
    EXPECT_TRUE(net->isTrigger());
    EXPECT_EQ(net->center(), Vec3(0, 0.05f, 0));
    EXPECT_EQ(basket.childByName("Board")->getComponent<BoxCollider2D>()->offset(), Vec2(0.5f, 0));
    auto* token = basket.childByName("Token")->getComponent<Rigidbody2D>();
    EXPECT_EQ(token->bodyType(), RigidbodyType2D::Kinematic);
    EXPECT_FLOAT_EQ(token->angularVelocity(), 45);
    EXPECT_FLOAT_EQ(basket.childByName("Token")->getComponent<CircleCollider2D>()->radius(), 0.3f);
    ASSERT_EQ(Camera::main(), basket.childByName("Eye")->getComponent<Camera>());
    EXPECT_FLOAT_EQ(Camera::main()->fieldOfView, 40);
    // The color's channels are bytes scaled to the range 0 to 1, so 0x10 becomes 16 / 255, about
    // 0.063.
    EXPECT_EQ(Camera::main()->backgroundColor, Color(0x10 / 255.0f, 0x20 / 255.0f, 0x30 / 255.0f));

    // The clone is a body of its own with the same settings, in flight at once.
    auto& twin = t.engine.clone(ball);
    // The source has not been stepped yet, so its velocity is still the declared one and the clone
    // must start with the same.
    EXPECT_EQ(twin.getComponent<Rigidbody>()->velocity(), Vec3(0, 0, 3));
    t.frames(1, 0.02f);
    // At 3 units a second one frame of 0.02 s covers 0.06, so a clone that started even one step
    // late would fail.
    EXPECT_GT(twin.transform().position().z, 0.05f);
    EXPECT_EQ(t.errors(), 0) << t.logText();
}

}  // namespace
