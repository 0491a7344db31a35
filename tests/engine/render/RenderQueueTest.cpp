/*
 * Fills scenes with meshes, lines, text and particles, then checks which of them reach the render
 * queue and in what order. Each list reflects the scene at the last build(), so a change to a
 * component shows only after building again. Opaque, transparent and shadow items are kept in
 * separate lists.
 */
#include <gtest/gtest.h>

#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/WorldText.h"
#include "tests/support/TestEngine.h"

using engine::RenderQueue;
using engine::Vec3;
using testing_support::TestEngine;

namespace {
engine::MeshRenderer& meshAt(TestEngine& t, const char* name, float z, float alpha = 1) {
    auto& g = t.engine.createObject(name);
    g.transform().setPosition(Vec3(0, 0, z));
    auto& r = g.addComponent<engine::MeshRenderer>();
    // material() gives each mesh its own copy, so one object's alpha does not leak to another. An
    // alpha below 1 moves the mesh to the transparent list.
    r.material().color.a = alpha;
    return r;
}
std::vector<std::string> names(const std::vector<RenderQueue::Item>& items) {
    std::vector<std::string> out;
    for (auto& i : items) out.push_back(i.component->gameObject().name());
    return out;
}
}  // namespace

TEST(RenderQueueTest, OpaqueNearFirstBlendedFarFirstBySortingOrderAndHiddenOnesLeftOut) {
    TestEngine t;
    meshAt(t, "far", 10);
    meshAt(t, "near", 2);
    meshAt(t, "glassFar", 8, 0.5f);
    meshAt(t, "glassNear", 3, 0.5f).sortingOrder = 1;  // drawn last whatever its depth
    meshAt(t, "off", 4).setEnabled(false);
    meshAt(t, "inactive", 4).gameObject().setActive(false);
    auto& line = t.engine.createObject("arc").addComponent<engine::LineRenderer>();
    line.setPositionCount(1);  // one point draws nothing
    auto& text = t.engine.createObject("label").addComponent<engine::WorldText>();
    text.text = "Perfect!";
    text.transform().setPosition(Vec3(0, 0, 5));

    RenderQueue q;
    // Seen from z = -1, near and far lie at distances 3 and 11; among the blended ones glassFar is
    // at 9, the label at 6 and glassNear at 4.
    q.build(t.engine, {Vec3(0, 0, -1), Vec3(0, 0, 1)});
    EXPECT_EQ(names(q.opaque), (std::vector<std::string>{"near", "far"}));
    EXPECT_EQ(names(q.transparent), (std::vector<std::string>{"glassFar", "label", "glassNear"}));
    line.setPositionCount(2);
    q.build(t.engine, {Vec3(0, 0, -1), Vec3(0, 0, 1)});
    EXPECT_EQ(q.count(RenderQueue::Kind::Line), 1);
}

TEST(RenderQueueTest, ParticlesOnlyWhileAliveAndShadowsUnderCasters) {
    TestEngine t;
    auto& g = t.engine.createObject("fx");
    auto& ps = g.addComponent<engine::ParticleSystem>();
    // Keeps the system empty until emit(), so the first build has no live particles to list.
    ps.playOnAwake = false;
    g.addComponent<engine::ParticleSystemRenderer>();
    auto& ball = meshAt(t, "ball", 4);
    ball.castShadows = true;
    ball.transform().setPosition(Vec3(1, 2, 4));
    ball.size = Vec3(0.3f);

    RenderQueue q;
    q.build(t.engine, {});
    EXPECT_EQ(q.count(RenderQueue::Kind::Particles), 0);
    ps.emit(3);
    q.build(t.engine, {});
    // The queue takes one item for the whole system, not one for each of its three particles.
    EXPECT_EQ(q.count(RenderQueue::Kind::Particles), 1);
    ASSERT_EQ(q.shadows.size(), 1u);
    // The shadow lies on the ground at y = 0, straight below the ball at height 2.
    EXPECT_EQ(q.shadows[0].centre, Vec3(1, 0, 4));
    // Half the ball's width of 0.3.
    EXPECT_NEAR(q.shadows[0].radius, 0.15f, 1e-5f);
}
