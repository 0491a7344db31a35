/*
 * Plays small 3D scenes and counts the enter and exit callbacks that each side of a contact hears.
 * The recurring rule is that a pair enters once, stays silent while it lasts, and exits once,
 * whether it ends by movement, destruction or switching off; unloading a scene is the exception
 * and sends no exits. A logging component on one or both objects does the counting, and its
 * optional reaction runs inside the callback, which lets a test destroy or disable things in the
 * middle of a delivery. Scenes are built, stepped at one fixed step per frame, and then the counts
 * are read.
 */
#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsScene.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using physics_test::ContactLog;

namespace {

constexpr float kStep = 0.02f;  // one fixed step per frame

struct CupCase {
    const char* name;
    bool kinematicCup;
};

class PhysicsCupTest : public ::testing::TestWithParam<CupCase> {};

// The cup is tried both as separate body-less colliders and as one kinematic compound. In either
// form its inner trigger overlaps or touches parts of the cup itself, and only the ball may be
// reported.
TEST_P(PhysicsCupTest, BallDroppedIntoCupEntersItsVolumeOnce) {
    testing_support::TestEngine t;
    auto& cup = physics_test::cup(t.engine, "Cup", {0, 0, 0});
    // With a body on the parent, the child colliders become parts of that one body. Contacts must
    // still name the child that was touched, as the check for the floor below does.
    if (GetParam().kinematicCup) cup.addComponent<Rigidbody>().setKinematic(true);
    auto& inside = cup.childByName("Inside")->addComponent<ContactLog>();
    auto& b = physics_test::ball(t.engine, "Ball", {0.02f, 1, 0.01f}, 0.05f);
    auto& ballLog = b.addComponent<ContactLog>();

    t.frames(150, kStep);

    EXPECT_EQ(inside.count("triggerEnter"), 1) << "the cup's own walls must not count";
    EXPECT_EQ(inside.count("triggerEnter", "Ball"), 1);
    EXPECT_EQ(inside.count("triggerExit"), 0);
    EXPECT_EQ(ballLog.count("triggerEnter", "Inside"), 1);
    EXPECT_GE(ballLog.count("collisionEnter", "Floor"), 1) << "the compound part the ball landed on";
    // At rest the ball's centre is one radius, 0.05, above the top of the cup's floor at 0.02.
    EXPECT_NEAR(b.transform().position().y, 0.02f + 0.05f, 0.01f);
    EXPECT_EQ(t.errors(), 0) << t.logText();
}

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsCupTest, ::testing::Values(CupCase{"StaticCup", false}, CupCase{"KinematicCompound", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The number of bounces is not fixed in advance: landings are counted from the ball's velocity and
// then compared with the callbacks, so the test holds for other bounce settings as long as there
// are at least five.
TEST(PhysicsContacts, BouncingBallEntersGroundOncePerBounce) {
    testing_support::TestEngine t;
    auto& ground = physics_test::box(t.engine, "Ground", {0, -0.5f, 0}, {10, 1, 10});
    auto& b = physics_test::ball(t.engine, "Ball", {0, 2, 0}, 0.1f);
    for (GameObject* g : {&ground, &b}) g->getComponent<Collider>()->setMaterial({0.8f, 0.2f, 0.2f});
    auto& log = b.addComponent<ContactLog>();

    // A landing: falling, then not any more (bounced, or stopped on the last one).
    int landings = 0;
    float vy = 0;
    for (int i = 0; i < 300; ++i) {
        t.frames(1, kStep);
        const float now = b.getComponent<Rigidbody>()->velocity().y;
        // Compares the speed before the frame with the speed after it. Going from -3 to 2.4 counts
        // as a landing, and so does -0.6 to 0; free fall only gets faster downwards and never
        // counts, nor does a ball lying still, which never falls faster than 0.5.
        landings += vy < -0.5f && now > -0.1f;
        vy = now;
    }
    EXPECT_GE(landings, 5);
    EXPECT_EQ(log.count("collisionEnter", "Ground"), landings);
    // Each bounce ends its contact, except the last one, where the ball stays down. That leaves
    // one exit fewer than enters.
    EXPECT_EQ(log.count("collisionExit", "Ground"), landings - 1) << "at rest on the ground at the end";
    EXPECT_NEAR(b.transform().position().y, 0.1f, 1e-3f);
}

struct DestroyCase {
    const char* name;
    bool destroyBall;  // else the cup's volume goes
};

class PhysicsDestroyInCallbackTest : public ::testing::TestWithParam<DestroyCase> {};

// Destroying one side in the middle of delivering an enter must still give the survivor its exit,
// exactly once, and must not leave the delivery working on a dead object.
TEST_P(PhysicsDestroyInCallbackTest, DestroyingEitherSideReportsTheExit) {
    testing_support::TestEngine t;
    auto& cup = physics_test::cup(t.engine, "Cup", {0, 0, 0});
    auto& insideObj = *cup.childByName("Inside");
    auto& inside = insideObj.addComponent<ContactLog>();
    auto& b = physics_test::ball(t.engine, "Ball", {0, 1, 0}, 0.05f);
    auto& ballLog = b.addComponent<ContactLog>();
    // These references turn false when their object is destroyed, so they can be tested at the
    // end, when a plain pointer or reference to the object could not.
    Ref<GameObject> ballRef(b), insideRef(insideObj);
    const bool destroyBall = GetParam().destroyBall;
    // The side that survives destroys the other from inside its own enter.
    (destroyBall ? inside : ballLog).react = [&](ContactLog& self, const std::string& what, Collider& other) {
        // Reacts to the enter only. The destruction brings an exit to the same reaction, which
        // must not try to destroy the object a second time.
        if (what == "triggerEnter") self.engine().destroy(other.gameObject());
    };

    t.frames(150, kStep);

    // Only the survivor's log may be read from here on, as the other one went with its object.
    ContactLog& survivor = destroyBall ? inside : ballLog;
    EXPECT_EQ(survivor.count("triggerEnter"), 1);
    EXPECT_EQ(survivor.count("triggerExit"), 1);
    EXPECT_FALSE(destroyBall ? bool(ballRef) : bool(insideRef));
    EXPECT_EQ(t.errors(), 0) << t.logText();
}

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsDestroyInCallbackTest,
                         ::testing::Values(DestroyCase{"Ball", true}, DestroyCase{"CupVolume", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both sides of a live contact disappear together with their scene, which is to be told apart from
// one object being destroyed.
TEST(PhysicsContacts, UnloadingTheSceneSendsNoExits) {
    testing_support::TestEngine t{1, std::filesystem::path(LOBSHOT_SOURCE_DIR) / "tests/fixtures/physics"};
    t.engine.scenes().createScene("Level");
    auto& cup = physics_test::cup(t.engine, "Cup", {0, 0, 0});
    physics_test::ball(t.engine, "Ball", {0, 0.5f, 0}, 0.05f).addComponent<ContactLog>();
    // The counts are kept outside the logs because the logs are destroyed with the scene, and the
    // exits have to be checked after that.
    int enters = 0, exits = 0;
    for (auto* log : {&cup.childByName("Inside")->addComponent<ContactLog>(), t.engine.find("Ball")->getComponent<ContactLog>()})
        log->react = [&](ContactLog&, const std::string& what, Collider&) {
            enters += what == "triggerEnter", exits += what == "triggerExit";
        };
    t.frames(60, kStep);
    // One contact gives two enters, one for the cup's volume and one for the ball. Without this
    // check the test could pass with no contact to end.
    ASSERT_EQ(enters, 2);

    t.engine.scenes().loadScene("Empty");
    t.frames(1, kStep);
    EXPECT_EQ(exits, 0) << "a scene going away is not a ball leaving a cup";
    EXPECT_EQ(t.engine.find("Ball"), nullptr);
}

TEST(PhysicsContacts, DisablingInsideACallbackEndsThePairAtOnce) {
    testing_support::TestEngine t;
    auto& zone = physics_test::box(t.engine, "Zone", {0, 0, 0}, {1, 1, 1}, true);
    auto& zoneLog = zone.addComponent<ContactLog>();
    auto& b = physics_test::ball(t.engine, "Ball", {0, 0.2f, 0}, 0.1f);
    // Without gravity the ball stays at y 0.2, inside the zone, which reaches up to 0.5, so only
    // switching it off can end the contact.
    b.getComponent<Rigidbody>()->setUseGravity(false);
    auto& ballLog = b.addComponent<ContactLog>();
    // Switching the ball off from inside the zone's enter: both sides hear the exit straight away,
    // and the ball's own pending enter is dropped rather than delivered after its exit.
    zoneLog.react = [&](ContactLog&, const std::string& what, Collider& other) {
        if (what == "triggerEnter") other.gameObject().setActive(false);
    };

    t.frames(5, kStep);
    EXPECT_EQ(zoneLog.count("triggerEnter"), 1);
    EXPECT_EQ(zoneLog.count("triggerExit"), 1);
    EXPECT_EQ(ballLog.count("triggerEnter"), 0);

    // Back on: a new contact.
    b.setActive(true);
    // The reaction is removed before the next frame, or the new enter would switch the ball off
    // again.
    zoneLog.react = nullptr;
    t.frames(5, kStep);
    EXPECT_EQ(zoneLog.count("triggerEnter"), 2);
    EXPECT_EQ(ballLog.count("triggerEnter"), 1);
    b.getComponent<Collider>()->setEnabled(false);
    // No frame is run after the collider is disabled: the exits have to be delivered during that
    // call, not at the next step.
    EXPECT_EQ(zoneLog.count("triggerExit"), 2);
    EXPECT_EQ(ballLog.count("triggerExit"), 1) << "a disabled collider's object still hears its exits";
}

// Neither the dot nor what it meets has a rigidbody. Moving the transform alone must be enough for
// the very next frame to report the new pairs.
TEST(PhysicsContacts, TriggerMovedByItsTransformMeetsStaticCollidersBeforeTheNextStep) {
    testing_support::TestEngine t;
    physics_test::box(t.engine, "Wall", {0, 0, 5}, {2, 2, 0.1f});
    physics_test::box(t.engine, "Basket", {3, 0, 0}, {0.5f, 0.5f, 0.5f}, true);
    auto& dot = t.engine.createObject("Dot");
    dot.addComponent<SphereCollider>().setRadius(0.04f);
    dot.getComponent<SphereCollider>()->setTrigger(true);
    auto& log = dot.addComponent<ContactLog>();

    t.frames(2, kStep);
    EXPECT_TRUE(log.events.empty());
    // The wall's near face is at z 4.95, and the dot with its radius of 0.04 reaches from 4.93 to
    // 5.01, so they overlap.
    dot.transform().setPosition({0, 0, 4.97f});
    t.frames(1, kStep);
    EXPECT_EQ(log.count("triggerEnter", "Wall"), 1) << "a trigger reports body-less colliders too";
    // One jump ends the contact with the wall and starts the one with the basket, and a single
    // frame has to report both.
    dot.transform().setPosition({3, 0.2f, 0});
    t.frames(1, kStep);
    EXPECT_EQ(log.count("triggerExit", "Wall"), 1);
    EXPECT_EQ(log.count("triggerEnter", "Basket"), 1) << "and other triggers";
}

TEST(PhysicsContacts, ColliderGrownAtRunTimeTakesEffectAtOnce) {
    testing_support::TestEngine t;
    auto& basket = physics_test::box(t.engine, "Basket", {0, 0, 0}, {0.4f, 0.4f, 0.4f}, true);
    auto& log = basket.addComponent<ContactLog>();
    // The ball's near side is at z 0.4 and the basket ends at 0.2. Grown three times to 1.2, the
    // basket ends at 0.6 and takes in the whole ball.
    auto& b = physics_test::ball(t.engine, "Ball", {0, 0, 0.45f}, 0.05f);
    b.getComponent<Rigidbody>()->setUseGravity(false);

    t.frames(3, kStep);
    EXPECT_EQ(log.count("triggerEnter"), 0);
    // The query looks at the ball's centre and finds the ball alone; once the basket has grown it
    // finds both, so triggers are part of the result.
    EXPECT_TRUE(Physics::overlapSphere({0, 0, 0.45f}, 0.01f).size() == 1u);

    auto* box = basket.getComponent<BoxCollider>();
    box->setSize(box->size() * 3.0f);
    // Queries see the new size without waiting for a step...
    EXPECT_EQ(Physics::overlapSphere({0, 0, 0.45f}, 0.01f).size(), 2u);
    // ...and so does the next step.
    t.frames(1, kStep);
    EXPECT_EQ(log.count("triggerEnter", "Ball"), 1);
}

TEST(PhysicsContacts, CollisionReportsTheOtherSideWithContactsAndImpactVelocity) {
    testing_support::TestEngine t;
    physics_test::box(t.engine, "Ground", {0, -0.5f, 0}, {10, 1, 10});
    // The ball's underside starts 0.2 above the ground and falls at about 0.08 a step, so it lands
    // within the ten frames.
    auto& b = physics_test::ball(t.engine, "Ball", {0, 0.3f, 0}, 0.1f, {0, -4, 0});
    Collision seen;
    struct Keep : Component {
        Collision* out = nullptr;
        // The whole collision is copied out, so that its contacts and velocity can be checked
        // after the step that delivered it.
        void onCollisionEnter(const Collision& c) override { *out = c; }
    };
    b.addComponent<Keep>().out = &seen;

    t.frames(10, kStep);
    ASSERT_NE(seen.collider, nullptr);
    EXPECT_EQ(seen.gameObject->name(), "Ground");
    EXPECT_EQ(seen.rigidbody, nullptr);
    ASSERT_FALSE(seen.contacts.empty());
    EXPECT_NEAR(seen.contacts[0].normal.y, 1, 1e-3) << "points from the ground towards the ball";
    EXPECT_NEAR(seen.contacts[0].point.y, 0, 0.05f) << "on the surface, give or take one step's sinking in";
    // This is the other side's velocity minus the ball's own, 0 - (-4) = 4 and a little more from
    // gravity. A value taken after the bounce would have the wrong sign or size.
    EXPECT_GT(seen.relativeVelocity.y, 3.5f) << "the ground rushing up at the ball, before the bounce";
}

}  // namespace

// A zone that has rested for seconds (and a ball that has gone to sleep) still meet: by the ball
// arriving, by the zone growing over it, by the zone moved onto it.
TEST(PhysicsContacts, RestingTriggersMeetWhatComesToThemLater) {
    struct Case {
        const char* name;
        std::function<void(GameObject& zone, GameObject& ball)> meet;
    };
    const Case cases[] = {
        {"ball arrives",
         [](GameObject&, GameObject& ball) {
             // The zone's top is at 0.55 and the ball's underside now at 0.5, so they overlap as
             // soon as the ball is placed.
             ball.transform().setPosition({0, 0.6f, 0});
         }},
        {"zone grows",
         [](GameObject& zone, GameObject&) {
             // Half of 2.5 is 1.25, which takes the zone past the ball at x 1. The ball itself is
             // not touched and has to be found while asleep.
             zone.getComponent<BoxCollider>()->setSize({2.5f, 1, 2.5f});
         }},
        {"zone moves",
         [](GameObject& zone, GameObject&) {
             zone.transform().setPosition({1, 0.3f, 0});
         }},
    };
    // Each case gets an engine of its own, so that all start from the same rest and no contact
    // carries over.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TestEngine t;
        physics_test::box(t.engine, "Ground", {0, -0.05f, 0}, {10, 0.1f, 10});
        auto& zone = physics_test::box(t.engine, "Zone", {0, 0.3f, 0}, {0.5f, 0.5f, 0.5f}, true);
        auto& log = zone.addComponent<ContactLog>();
        auto& b = physics_test::ball(t.engine, "Ball", {1, 0.1f, 0}, 0.1f);
        t.frames(200, kStep);  // four seconds: the ball is asleep on the ground
        // The ball at x 1 is well clear of the zone, which ends at 0.25. The enter counted later
        // can then come only from the case's own change.
        ASSERT_EQ(log.count("triggerEnter"), 0);
        c.meet(zone, b);
        t.frames(30, kStep);
        EXPECT_EQ(log.count("triggerEnter", "Ball"), 1);
    }
}

// Colliders removed in numbers leave the others as they were: each still reports its own pairs.
TEST(PhysicsContacts, RemovingMostCollidersKeepsTheRestReporting) {
    testing_support::TestEngine t;
    std::vector<GameObject*> zones;
    std::vector<ContactLog*> logs;
    for (int i = 0; i < 8; ++i) {
        zones.push_back(&physics_test::box(t.engine, "Zone" + std::to_string(i), {i * 1.0f, 0, 0}, {0.5f, 0.5f, 0.5f}, true));
        logs.push_back(&zones.back()->addComponent<ContactLog>());
    }
    t.frames(2, kStep);
    // Zones 1 and 6 remain. The entries for the destroyed ones stay in both vectors, so that the
    // numbering holds, but must not be used any more.
    for (int i : {0, 2, 3, 4, 5, 7}) t.engine.destroy(*zones[i]);
    t.frames(2, kStep);
    auto& b = physics_test::ball(t.engine, "Ball", {6, 0.8f, 0}, 0.1f);
    t.frames(30, kStep);
    EXPECT_EQ(logs[6]->count("triggerEnter", "Ball"), 1);
    // A report that went to the wrong survivor after the removals would show up here.
    EXPECT_EQ(logs[1]->count("triggerEnter"), 0);
    // The same ball is now put above the other survivor, to show that this one also kept its own
    // pairs.
    b.transform().setPosition({1, 0.8f, 0});
    t.frames(30, kStep);
    EXPECT_EQ(logs[6]->count("triggerExit", "Ball"), 1);
    EXPECT_EQ(logs[1]->count("triggerEnter", "Ball"), 1);
}

// Body-less colliders moved by their transforms and then left where they are rest again: they
// still meet what comes to them later, and a contact made when they stopped lasts until they move.
TEST(PhysicsContacts, MovedCollidersThatRestAgainKeepMeeting) {
    testing_support::TestEngine t;
    physics_test::box(t.engine, "Ground", {0, -0.05f, 0}, {10, 0.1f, 10});
    auto& shelf = physics_test::box(t.engine, "Shelf", {5, 1, 0}, {1, 0.1f, 1});
    auto& zone = physics_test::box(t.engine, "Zone", {-3, 0.3f, 0}, {0.5f, 0.5f, 0.5f}, true);
    auto& zoneLog = zone.addComponent<ContactLog>();
    physics_test::ball(t.engine, "Ball", {0, 0.1f, 0}, 0.1f);
    t.frames(200, kStep);  // four seconds: the ball is asleep on the ground
    // Both are moved after a long rest and then left alone for another four seconds. The zone now
    // encloses the sleeping ball, and the shelf stands over empty ground at x 2.
    shelf.transform().setPosition({2, 1, 0});
    zone.transform().setPosition({0, 0.3f, 0});
    t.frames(200, kStep);
    EXPECT_EQ(zoneLog.count("triggerEnter", "Ball"), 1);
    EXPECT_EQ(zoneLog.count("triggerExit"), 0) << "the contact lasts while both rest";

    auto& drop = physics_test::ball(t.engine, "Drop", {2, 2, 0}, 0.1f);
    auto& dropLog = drop.addComponent<ContactLog>();
    t.frames(100, kStep);
    EXPECT_GE(dropLog.count("collisionEnter", "Shelf"), 1);
    // The shelf's top is at 1.05 and the ball's radius is 0.1, which gives 1.15.
    EXPECT_NEAR(drop.transform().position().y, 1.15f, 0.05f) << "lands on the shelf where it was moved";

    zone.transform().setPosition({-3, 0.3f, 0});
    t.frames(2, kStep);
    EXPECT_EQ(zoneLog.count("triggerExit", "Ball"), 1);
}
