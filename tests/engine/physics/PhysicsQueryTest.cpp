/*
 * Checks raycast, raycastAll and overlapSphere against small scenes whose answers can be worked
 * out from the faces of the boxes. The scenes are built from game objects on a fresh TestEngine,
 * and several queries run straight after a change with no frame in between. That pins a rule: a
 * query sees the scene as it stands now, not as it was at the last step. The ray test runs once
 * per RayCase row, and the switched-off test loops over its own table of changes.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsScene.h"
#include "tests/support/TestEngine.h"

using namespace engine;

namespace {

struct RayCase {
    const char* name;
    bool hitTriggers;
    float maxDistance;
    const char* nearest;  // nullptr: no hit
    int all;
};

class PhysicsRayTest : public ::testing::TestWithParam<RayCase> {};

TEST_P(PhysicsRayTest, RaycastFindsTheNearestAndAll) {
    const RayCase& c = GetParam();
    testing_support::TestEngine t;
    // Along +z the ray meets the near faces at 2 - 0.5 = 1.5 for Zone, 4 - 0.1 = 3.9 for Near and
    // 7 + 0.5 - 0.1 = 7.4 for Part. Zone is a trigger, so it counts only in the row that asks for
    // triggers.
    physics_test::box(t.engine, "Zone", {0, 0, 2}, {1, 1, 1}, true);
    physics_test::box(t.engine, "Near", {0, 0, 4}, {1, 1, 0.2f});
    auto& body = t.engine.createObject("Body");
    body.transform().setPosition({0, 0, 7});
    body.addComponent<Rigidbody>().setUseGravity(false);
    physics_test::box(t.engine, "Part", {0, 0, 0.5f}, {1, 1, 0.2f}, false, &body.transform());

    RaycastHit hit;
    // The direction has length 2 on purpose: maxDistance is in world units, not in multiples of
    // the direction. In the TooShort row 3.5 stops before Near at 3.9, while 3.5 * 2 = 7 would
    // reach it.
    const bool any = Physics::raycast({0, 0, 0}, {0, 0, 2}, c.maxDistance, &hit, c.hitTriggers);
    // Has to be an ASSERT: the lines below read hit.collider, which is filled in only by a hit.
    ASSERT_EQ(any, c.nearest != nullptr);
    if (any) {
        EXPECT_EQ(hit.collider->gameObject().name(), c.nearest);
        EXPECT_EQ(hit.transform, &hit.collider->transform());
        EXPECT_NEAR(hit.normal.z, -1, 1e-4f);
    }
    const auto hits = Physics::raycastAll({0, 0, 0}, {0, 0, 1}, c.maxDistance, c.hitTriggers);
    ASSERT_EQ(static_cast<int>(hits.size()), c.all);
    for (std::size_t i = 1; i < hits.size(); ++i) EXPECT_LE(hits[i - 1].distance, hits[i].distance);
    // Only the row with triggers finds three, and then Part is the farthest. The hit names the
    // child that owns the collider, while its rigidbody is the one on the parent.
    if (c.all == 3) {
        EXPECT_NEAR(hits[2].distance, 7.4f, 1e-3f);
        EXPECT_EQ(hits[2].collider->gameObject().name(), "Part") << "the compound part, not the body";
        EXPECT_EQ(hits[2].rigidbody, body.getComponent<Rigidbody>());
    }
}

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsRayTest,
                         ::testing::Values(RayCase{"SkipsTriggers", false, 100, "Near", 2}, RayCase{"HitsTriggers", true, 100, "Zone", 3},
                                           RayCase{"TooShort", false, 3.5f, nullptr, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsQuery, OverlapSphereSeesMovedCollidersAndSkipsDisabledOnes) {
    testing_support::TestEngine t;
    auto& a = physics_test::box(t.engine, "A", {0, 0, 0}, {1, 1, 1});
    auto& b = physics_test::box(t.engine, "B", {5, 0, 0}, {1, 1, 1}, true);
    auto names = [](const std::vector<Collider*>& cs) {
        std::vector<std::string> out;
        for (auto* c : cs) out.push_back(c->gameObject().name());
        return out;
    };
    // The sphere covers x from 0.4 to 0.8. A ends at 0.5 and is touched, B starts at 4.5 and is
    // not.
    EXPECT_EQ(names(Physics::overlapSphere({0.6f, 0, 0}, 0.2f)), std::vector<std::string>{"A"});
    // B now starts at 1.2 - 0.5 = 0.7, inside the sphere. No frame runs before the next query, so
    // the move must be picked up by the query itself.
    b.transform().setPosition({1.2f, 0, 0});
    EXPECT_EQ(names(Physics::overlapSphere({0.6f, 0, 0}, 0.2f)), (std::vector<std::string>{"A", "B"}));
    // The last argument leaves triggers out, and B is one. Without it they are included, as the
    // line above shows.
    EXPECT_EQ(names(Physics::overlapSphere({0.6f, 0, 0}, 0.2f, false)), std::vector<std::string>{"A"});
    a.getComponent<Collider>()->setEnabled(false);
    EXPECT_EQ(names(Physics::overlapSphere({0.6f, 0, 0}, 0.2f)), std::vector<std::string>{"B"});
}

// A collider switched off keeps its Bullet shape for when it is switched on again; whatever changed
// meanwhile must be there when it is back.
TEST(PhysicsQuery, AColliderChangedWhileSwitchedOffComesBackAsItIsNow) {
    struct Case {
        const char* change;
        std::function<void(GameObject&)> apply;
        float distance;  // to the wall along +z; < 0: the ray misses it
    };
    // The wall starts at z = 4 with depth 1, so its near face is at 3.5. Depth 3, by size or by
    // scale, puts it at 4 - 1.5 = 2.5; a centre moved by -1 gives 3 - 0.5 = 2.5.
    const Case cases[] = {
        {"nothing", [](GameObject&) {}, 3.5f},
        {"size",
         [](GameObject& g) {
             g.getComponent<BoxCollider>()->setSize({1, 1, 3});
         },
         2.5f},
        {"scale",
         [](GameObject& g) {
             g.transform().setLocalScale({1, 1, 3});
         },
         2.5f},
        {"centre",
         [](GameObject& g) {
             g.getComponent<BoxCollider>()->setCenter({0, 0, -1});
         },
         2.5f},
        {"place",
         [](GameObject& g) {
             g.transform().setPosition({0, 0, 6});
         },
         5.5f},
        {"trigger", [](GameObject& g) { g.getComponent<BoxCollider>()->setTrigger(true); }, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        testing_support::TestEngine t;
        auto& wall = physics_test::box(t.engine, "Wall", {0, 0, 4}, {1, 1, 1});
        // A frame with the wall on, then one with it off, so the change is made to a collider that
        // physics has already taken in and then dropped.
        t.frames(1);
        wall.setActive(false);
        t.frames(1);
        EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 1}, 100, nullptr, true)) << "switched off";
        c.apply(wall);
        wall.setActive(true);
        RaycastHit hit;
        // Asked before any frame has run since the wall came back. Triggers are left out here,
        // which is why the "trigger" row expects a miss.
        const bool any = Physics::raycast({0, 0, 0}, {0, 0, 1}, 100, &hit, false);
        ASSERT_EQ(any, c.distance >= 0);
        if (any) {
            EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        }
        t.frames(1);
        // A step must not bring back the old state, so the same ray has to give the same answer
        // again.
        EXPECT_EQ(Physics::raycast({0, 0, 0}, {0, 0, 1}, 100, &hit, false), any) << "after a step";
    }
}

}  // namespace
