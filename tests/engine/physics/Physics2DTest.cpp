/*
 * Runs 2D triggers and bodies in a whole test engine, stepped in frames of 0.02 s, and compares
 * what the trigger callbacks heard with what the geometry says must happen. The logging component
 * sits on one object of the scene and keeps the names of those that came and went, in order, so a
 * missed, doubled or misordered report shows up as a different list. Scenes are built first, then
 * frames are run, and the logs and positions are read between runs.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/support/TestEngine.h"

using namespace engine;

namespace {

// Stores the other object's name rather than a pointer, so an entry can still be read after that
// object is destroyed.
struct TriggerLog2D : Component {
    std::vector<std::string> enters, exits;
    void onTriggerEnter2D(Collider2D& o) override { enters.push_back(o.gameObject().name()); }
    void onTriggerExit2D(Collider2D& o) override { exits.push_back(o.gameObject().name()); }
};

BoxCollider2D& box2D(GameObject& g, Vec2 size, bool trigger) {
    auto& b = g.addComponent<BoxCollider2D>();
    b.setSize(size);
    b.setTrigger(trigger);
    return b;
}

struct WheelCase {
    const char* name;
    bool kinematicBody;  // else turned through its transform
};

class Physics2DWheelTest : public ::testing::TestWithParam<WheelCase> {};

// The same full turn is made in two ways, by a kinematic body's angular velocity and by rotating a
// transform with no body anywhere, and both must give the same reports.
TEST_P(Physics2DWheelTest, TurningSegmentsPassAFixedArrow) {
    testing_support::TestEngine t;
    auto& wheel = t.engine.createObject("Wheel");
    for (int i = 0; i < 8; ++i) {
        auto& seg = t.engine.createObject("Segment" + std::to_string(i), &wheel.transform());
        // Segments stand on a circle of radius 2 at 22.5, 67.5, 112.5 degrees and so on, so none
        // starts at 90 degrees, where the arrow is.
        const float a = glm::radians(22.5f + 45.0f * i);
        seg.transform().setLocalPosition({2 * std::cos(a), 2 * std::sin(a), 0});
        seg.transform().setLocalEulerAngles({0, 0, 22.5f + 45.0f * i});
        box2D(seg, {0.5f, 0.5f}, true);
    }
    auto& arrow = t.engine.createObject("Arrow");
    arrow.transform().setPosition({0, 2, 0});
    box2D(arrow, {0.2f, 0.4f}, true);
    auto& log = arrow.addComponent<TriggerLog2D>();
    Rigidbody2D* rb = GetParam().kinematicBody ? &wheel.addComponent<Rigidbody2D>() : nullptr;
    if (rb) rb->setBodyType(RigidbodyType2D::Kinematic);

    // One frame with the wheel still: any enter here would mean that a segment overlaps the arrow
    // from the start, and the counts below would be off.
    t.frames(1, 0.02f);
    EXPECT_TRUE(log.enters.empty());
    if (rb) rb->setAngularVelocity(90);
    // Both ways turn 1.8 degrees a frame (90 degrees a second for 0.02 s), so 200 frames make
    // exactly 360 degrees.
    for (int f = 0; f < 200; ++f) {
        if (!GetParam().kinematicBody) wheel.transform().rotate({0, 0, 1.8f});
        t.frames(1, 0.02f);
    }
    // A full turn, counter-clockwise: segment 1 reaches the top first.
    ASSERT_EQ(log.enters.size(), 8u);
    EXPECT_EQ(log.enters.front(), "Segment1");
    // The last to arrive is Segment2, from 112.5 degrees after 337.5 degrees of turning; the
    // remaining 22.5 carry it clear, so its exit is counted too.
    EXPECT_EQ(log.exits.size(), 8u);
    // The remainder folds the angle around zero, so 359.995 counts as -0.005 and not as a whole
    // turn off.
    EXPECT_NEAR(std::remainder(wheel.transform().eulerAngles().z, 360.0f), 0, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Physics, Physics2DWheelTest,
                         ::testing::Values(WheelCase{"KinematicBody", true}, WheelCase{"TurnedByTransform", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Physics2D, DynamicBallsFallByTheirGravityScaleIntoATriggerAndRestOnTheFloor) {
    testing_support::TestEngine t;
    auto& floor = t.engine.createObject("Floor");
    floor.transform().setPosition({0, -5, 0});
    box2D(floor, {20, 1}, false);
    auto& bin = t.engine.createObject("Bin");
    // The bin spans y -4.4 to -3.4 and the floor's top is at -4.5. A ball at rest reaches from
    // -4.5 to -4.1, so it stays in the bin and no exit may come.
    bin.transform().setPosition({0, -3.9f, 0});
    box2D(bin, {20, 1}, true);
    auto& log = bin.addComponent<TriggerLog2D>();
    std::vector<GameObject*> balls;
    for (float scale : {0.0f, 1.0f, 2.0f}) {
        auto& b = t.engine.createObject("Ball" + std::to_string(int(scale)));
        b.transform().setPosition({scale * 2, 0, 1});
        b.addComponent<CircleCollider2D>().setRadius(0.2f);
        b.addComponent<Rigidbody2D>().setGravityScale(scale);
        balls.push_back(&b);
    }

    // The expected fall is 0.5 * 9.81 * 0.25, about 1.23, and twice that at scale 2. Both balls
    // are still above the bin then, so nothing has slowed them.
    t.frames(25, 0.02f);  // half a second
    EXPECT_EQ(balls[0]->transform().position(), Vec3(0, 0, 1));
    const float fall1 = -balls[1]->transform().position().y, fall2 = -balls[2]->transform().position().y;
    EXPECT_NEAR(fall1, 0.5f * 9.81f * 0.25f, 0.1f);
    EXPECT_NEAR(fall2 / fall1, 2, 0.05f);
    EXPECT_EQ(balls[2]->transform().position().z, 1) << "2D bodies keep their depth";

    t.frames(150, 0.02f);
    EXPECT_EQ(log.enters, (std::vector<std::string>{"Ball2", "Ball1"}));
    EXPECT_TRUE(log.exits.empty());
    EXPECT_NEAR(balls[1]->transform().position().y, -4.5f + 0.2f, 0.02f);

    // The ball is destroyed while lying in the bin, which has to hear the exit although nothing
    // moved out.
    t.engine.destroy(*balls[1]);
    t.frames(1, 0.02f);
    EXPECT_EQ(log.exits, std::vector<std::string>{"Ball1"});
}

// A world without bodies rests between changes (a parked wheel): whatever is placed, moved, switched
// off or destroyed there is still reported once, and the steps in between report nothing.
TEST(Physics2D, TriggersWithoutBodiesReportEachChangeOnceAfterLongRests) {
    testing_support::TestEngine t;
    auto& arrow = t.engine.createObject("Arrow");
    box2D(arrow, {1, 1}, true);
    auto& log = arrow.addComponent<TriggerLog2D>();
    auto& a = t.engine.createObject("A");
    box2D(a, {1, 1}, true);
    using Names = std::vector<std::string>;
    auto rest = [&] { t.frames(40, 0.02f); };

    rest();
    EXPECT_EQ(log.enters, Names{"A"});
    auto& b = t.engine.createObject("B");
    // B's left edge is at 0.4 and the arrow's right edge at 0.5, a thin overlap. Shrinking B to
    // 0.2 later puts that edge at 0.8, clear of the arrow.
    b.transform().setPosition({0.9f, 0, 0});
    auto& bBox = box2D(b, {1, 1}, true);
    rest();
    EXPECT_EQ(log.enters, (Names{"A", "B"}));
    a.transform().setPosition({5, 0, 0});
    rest();
    EXPECT_EQ(log.exits, Names{"A"});
    bBox.setSize({0.2f, 0.2f});  // shrunk clear of the arrow
    rest();
    EXPECT_EQ(log.exits, (Names{"A", "B"}));
    a.transform().setPosition({0, 0, 0});
    rest();
    // B has already left by shrinking, so switching it off adds no second exit. Only A, which came
    // back, is still inside and reports one when destroyed.
    b.setActive(false);
    t.engine.destroy(a);
    rest();
    EXPECT_EQ(log.enters, (Names{"A", "B", "A"}));
    EXPECT_EQ(log.exits, (Names{"A", "B", "A"}));
}

}  // namespace
