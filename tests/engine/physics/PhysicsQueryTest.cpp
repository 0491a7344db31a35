#include <gtest/gtest.h>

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
    physics_test::box(t.engine, "Zone", {0, 0, 2}, {1, 1, 1}, true);
    physics_test::box(t.engine, "Near", {0, 0, 4}, {1, 1, 0.2f});
    auto& body = t.engine.createObject("Body");
    body.transform().setPosition({0, 0, 7});
    body.addComponent<Rigidbody>().setUseGravity(false);
    physics_test::box(t.engine, "Part", {0, 0, 0.5f}, {1, 1, 0.2f}, false, &body.transform());

    RaycastHit hit;
    const bool any = Physics::raycast({0, 0, 0}, {0, 0, 2}, c.maxDistance, &hit, c.hitTriggers);
    ASSERT_EQ(any, c.nearest != nullptr);
    if (any) {
        EXPECT_EQ(hit.collider->gameObject().name(), c.nearest);
        EXPECT_EQ(hit.transform, &hit.collider->transform());
        EXPECT_NEAR(hit.normal.z, -1, 1e-4f);
    }
    const auto hits = Physics::raycastAll({0, 0, 0}, {0, 0, 1}, c.maxDistance, c.hitTriggers);
    ASSERT_EQ(static_cast<int>(hits.size()), c.all);
    for (std::size_t i = 1; i < hits.size(); ++i) EXPECT_LE(hits[i - 1].distance, hits[i].distance);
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
    EXPECT_EQ(names(Physics::overlapSphere({0.6f, 0, 0}, 0.2f)), std::vector<std::string>{"A"});
    b.transform().setPosition({1.2f, 0, 0});
    EXPECT_EQ(names(Physics::overlapSphere({0.6f, 0, 0}, 0.2f)), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(names(Physics::overlapSphere({0.6f, 0, 0}, 0.2f, false)), std::vector<std::string>{"A"});
    a.getComponent<Collider>()->setEnabled(false);
    EXPECT_EQ(names(Physics::overlapSphere({0.6f, 0, 0}, 0.2f)), std::vector<std::string>{"B"});
}

}  // namespace
