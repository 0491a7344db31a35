/*
 * Checks how bodies move: free flight against the formula, repeated runs against each other, fast
 * balls against a thin wall, and pushes and body switches against worked-out values. Each test
 * builds its own engine, sets velocities or forces before the first frame, and then steps frame by
 * frame. Where the path matters it is sampled after every frame, so an error in the middle is not
 * hidden by a good end position.
 */
#include <cstring>

#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsScene.h"
#include "tests/support/TestEngine.h"

using namespace engine;

namespace {

struct ArcCase {
    const char* name;
    Vec3 velocity;
    Vec3 gravity;
    float fixedStep;
};

class PhysicsArcTest : public ::testing::TestWithParam<ArcCase> {};

// The engine's stepping must agree with the exact parabola, whatever the gravity and the length of
// the fixed step.
TEST_P(PhysicsArcTest, FreeFlightFollowsTheLaunchFormula) {
    const ArcCase& c = GetParam();
    testing_support::TestEngine t;
    Time::setFixedDeltaTime(c.fixedStep);
    Physics::setGravity(c.gravity);
    const Vec3 p0(0.5f, 1, -2);
    auto& b = physics_test::ball(t.engine, "Ball", p0, 0.033f, c.velocity);

    // 1.5 / 0.02 is 75, but the float division may come out just below that. Adding a half before
    // cutting off the fraction keeps it at 75.
    const int frames = static_cast<int>(1.5f / 0.02f + 0.5f);
    float worst = 0;
    for (int i = 1; i <= frames; ++i) {
        // The frame stays at 0.02 s in all cases, so with the fixed step of 0.005 s four steps go
        // into each frame.
        t.frames(1, 0.02f);
        const float s = i * 0.02f;
        const Vec3 expected = p0 + c.velocity * s + 0.5f * c.gravity * s * s;
        worst = std::max(worst, glm::length(b.transform().position() - expected));
    }
    // The limit is tight on purpose of accuracy: adding gravity to the velocity first and then
    // moving by the result would be off by 0.5 * 9.81 * 0.02 * 1.5, about 0.15, at the end.
    EXPECT_LT(worst, 0.01f);
    EXPECT_NEAR(b.getComponent<Rigidbody>()->velocity().y, c.velocity.y + c.gravity.y * 1.5f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsArcTest,
                         ::testing::Values(ArcCase{"Lob", {0.5f, 7, 6}, {0, -9.81f, 0}, 0.02f},
                                           ArcCase{"FlatAndFast", {-1, 2, 18}, {0, -9.81f, 0}, 0.02f},
                                           ArcCase{"StrongGravity", {0, 12, 4}, {0, -25, 0}, 0.02f},
                                           ArcCase{"SlowMotionStep", {0.5f, 7, 6}, {0, -9.81f, 0}, 0.005f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Balls thrown at a cup and some boxes; every ball's path, frame by frame.
std::vector<float> throwRun() {
    // A new engine for each run, so nothing of the first run can influence the second.
    testing_support::TestEngine t;
    physics_test::box(t.engine, "Ground", {0, -0.5f, 0}, {20, 1, 20});
    physics_test::cup(t.engine, "Cup", {0, 0, 3});
    for (int i = 0; i < 4; ++i) physics_test::box(t.engine, "Crate", {-1.0f + i * 0.6f, 0.2f, 2}, {0.3f, 0.4f, 0.3f});
    std::vector<GameObject*> balls;
    for (int i = 0; i < 5; ++i) {
        auto& b = physics_test::ball(t.engine, "Ball", {-0.4f + 0.2f * i, 0.5f, 0}, 0.05f, {0.1f * i, 4 + 0.3f * i, 3});
        b.getComponent<SphereCollider>()->setMaterial({0.5f, 0.4f, 0.4f});
        balls.push_back(&b);
    }
    std::vector<float> path;
    for (int f = 0; f < 180; ++f) {
        t.frames(1, 1.0f / 60.0f);
        for (auto* b : balls) {
            const Vec3 p = b->transform().position();
            const Quat q = b->transform().rotation();
            // Seven numbers per ball and frame, rotation included: 7 * 5 * 180 = 6300 in all. A
            // difference in spin alone is enough to fail the comparison.
            path.insert(path.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
        }
    }
    return path;
}

TEST(PhysicsMotion, SameInputsGiveIdenticalTrajectories) {
    const auto a = throwRun();
    const auto b = throwRun();
    ASSERT_EQ(a.size(), b.size());
    // Compares bits, not values within a tolerance, so the slightest drift counts. The sizes have
    // to be equal first, or the comparison could read past the end of the shorter path.
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
}

struct WallCase {
    const char* name;
    float speed;
    float radius;
};

class PhysicsWallTest : public ::testing::TestWithParam<WallCase> {};

TEST_P(PhysicsWallTest, FastBallDoesNotPassThroughAThinWall) {
    testing_support::TestEngine t;
    physics_test::box(t.engine, "Wall", {0, 0, 2}, {3, 3, 0.05f});
    auto& b = physics_test::ball(t.engine, "Ball", {0, 0, 0}, GetParam().radius, {0, 0, GetParam().speed});
    b.getComponent<Rigidbody>()->setUseGravity(false);
    auto& log = b.addComponent<physics_test::ContactLog>();

    float farthest = 0;
    for (int i = 0; i < 40; ++i) {
        t.frames(1, 0.02f);
        farthest = std::max(farthest, b.transform().position().z);
    }
    // The wall's near face is at 2 - 0.025 = 1.975, and the ball's centre may not get that far in
    // any frame.
    EXPECT_LT(farthest, 2 - 0.025f);
    EXPECT_LT(b.getComponent<Rigidbody>()->velocity().z, 0) << "bounced back";
    EXPECT_EQ(log.count("collisionEnter", "Wall"), 1);
}

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsWallTest,
                         ::testing::Values(WallCase{"Ball30", 30, 0.033f}, WallCase{"Ball60", 60, 0.033f}, WallCase{"BigBall30", 30, 0.2f}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PushCase {
    const char* name;
    ForceMode mode;
    Vec3 push;
    bool immediate;     // changes the velocity before the step
    Vec3 afterOneStep;  // mass 2, fixed step 0.02
};

class PhysicsPushTest : public ::testing::TestWithParam<PushCase> {};

// With mass 2 and a step of 0.02 s, a force of 100 gives 100 / 2 * 0.02 = 1 and an acceleration of
// 100 gives 2, as mass plays no part. An impulse of 4 gives 4 / 2 = 2, and a velocity change is
// taken as it is.
TEST_P(PhysicsPushTest, PushesFollowTheirMode) {
    const PushCase& c = GetParam();
    testing_support::TestEngine t;
    auto& b = physics_test::ball(t.engine, "Ball", {0, 0, 0}, 0.1f);
    auto& rb = *b.getComponent<Rigidbody>();
    rb.setUseGravity(false);
    // The mass has to be set before the push, because an impulse is turned into velocity at once,
    // using the mass of that moment.
    rb.setMass(2);
    rb.addForce(c.push, c.mode);
    if (c.immediate) {
        EXPECT_NEAR(glm::length(rb.velocity() - c.afterOneStep), 0, 1e-5f);
    }
    t.frames(1, 0.02f);
    EXPECT_NEAR(glm::length(rb.velocity() - c.afterOneStep), 0, 1e-5f);
    t.frames(1, 0.02f);
    EXPECT_NEAR(glm::length(rb.velocity() - c.afterOneStep), 0, 1e-5f) << "a force acts over one step only";
}

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsPushTest,
                         ::testing::Values(PushCase{"Force", ForceMode::Force, {0, 0, 100}, false, {0, 0, 1}},
                                           PushCase{"Acceleration", ForceMode::Acceleration, {0, 0, 100}, false, {0, 0, 2}},
                                           PushCase{"Impulse", ForceMode::Impulse, {0, 4, 0}, true, {0, 2, 0}},
                                           PushCase{"VelocityChange", ForceMode::VelocityChange, {3, 0, 0}, true, {3, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsMotion, BodySwitchesHoldAndMoveAsAsked) {
    testing_support::TestEngine t;
    auto& floating = physics_test::ball(t.engine, "Floating", {0, 5, 0}, 0.1f);
    floating.getComponent<Rigidbody>()->setUseGravity(false);
    auto& held = physics_test::ball(t.engine, "Held", {2, 5, 0}, 0.1f, {1, 0, 0});
    // Made kinematic after it was given a velocity, the ball must neither drift sideways nor fall.
    held.getComponent<Rigidbody>()->setKinematic(true);
    auto& rail = physics_test::ball(t.engine, "Rail", {4, 5, 0}, 0.1f, {1, 3, 0});
    // Only the height is held, against both gravity and the upward launch speed; the sideways
    // speed of 1 still carries the ball from x 4 to 5 in the one second run below.
    rail.getComponent<Rigidbody>()->setConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);

    t.frames(50, 0.02f);
    EXPECT_EQ(floating.transform().position(), Vec3(0, 5, 0));
    EXPECT_EQ(held.transform().position(), Vec3(2, 5, 0));
    EXPECT_NEAR(rail.transform().position().y, 5, 1e-5f);
    EXPECT_NEAR(rail.transform().position().x, 5, 1e-3f);

    held.getComponent<Rigidbody>()->setKinematic(false);
    // Half a second of falling covers about 1.2, which takes the ball from 5 to about 3.8.
    t.seconds(0.5f, 0.02f);
    EXPECT_LT(held.transform().position().y, 4) << "let go, it falls";
}

}  // namespace
