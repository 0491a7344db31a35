// Which meshes the window copies in from its still layer, and when it draws the layer again.
#ifdef LOBSHOT_WINDOW_TESTS
#include <gtest/gtest.h>

#include <functional>

#include "app/window/StaticLayer.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/TestEngine.h"

using window::StaticLayer;
using Use = StaticLayer::Use;

namespace {
struct StaticLayerTest : ::testing::Test {
    testing_support::TestEngine t;
    std::vector<engine::MeshRenderer*> meshes;
    StaticLayer layer;
    engine::Mat4 camera{1};

    void SetUp() override {
        for (const char* name : {"Court", "Stands", "Cup"})
            meshes.push_back(&t.engine.createObject(name).addComponent<engine::MeshRenderer>());
    }
    // This frame's opaque meshes as the render queue lists them.
    Use frame() {
        std::vector<engine::RenderQueue::Item> items;
        for (auto* m : meshes)
            items.push_back({engine::RenderQueue::Kind::Mesh, m, m->transform().localToWorld(), &m->material(), m->material().color, 1, 0});
        return layer.plan(items, camera, engine::Color(0.5f, 0.7f, 0.9f), 540, 960);
    }
    std::vector<bool> members() const {
        std::vector<bool> out;
        for (std::size_t i = 0; i < meshes.size(); ++i) out.push_back(layer.member(i));
        return out;
    }
};
}  // namespace

TEST_F(StaticLayerTest, StillMeshesAreDrawnOnceThenCopiedWhileNothingMoves) {
    EXPECT_EQ(frame(), Use::Direct);  // nothing to compare with yet
    EXPECT_EQ(frame(), Use::Redraw);
    EXPECT_EQ(members(), (std::vector<bool>{true, true, true}));
    for (int i = 0; i < 3 * StaticLayer::kRefreshFrames; ++i) ASSERT_EQ(frame(), Use::Copy) << i;
}

TEST_F(StaticLayerTest, AMovingCameraDrawsStraightOnAndTheLayerComesBackOnceItStops) {
    frame(), frame();
    camera[3].x = 0.1f;
    EXPECT_EQ(frame(), Use::Direct);
    EXPECT_EQ(layer.memberCount(), 0u);
    EXPECT_EQ(frame(), Use::Redraw);
    EXPECT_EQ(frame(), Use::Copy);
}

TEST_F(StaticLayerTest, AMemberThatChangesOrGoesIsDrawnEveryFrameUntilItRestsAgain) {
    struct Case {
        const char* what;
        std::function<void(StaticLayerTest&)> change;
    };
    const Case cases[] = {
        {"moved",
         [](StaticLayerTest& s) {
             s.meshes[2]->transform().setPosition({0, 0, 0.5f});
         }},
        {"recoloured", [](StaticLayerTest& s) { s.meshes[2]->material().color = engine::Color(1, 0, 0); }},
        {"retextured", [](StaticLayerTest& s) { s.meshes[2]->material().texture = "surfaceClay"; }},
        {"resized", [](StaticLayerTest& s) { s.meshes[2]->size = engine::Vec3(2); }},
        {"gone", [](StaticLayerTest& s) { s.meshes.pop_back(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        layer.drop();
        frame(), frame();
        c.change(*this);
        ASSERT_EQ(frame(), Use::Redraw);
        std::vector<bool> expected(meshes.size(), true);
        if (meshes.size() == 3) expected[2] = false;
        EXPECT_EQ(members(), expected);
        // At rest again, it is taken back in only when the layer is next refreshed.
        for (int i = 1; i < StaticLayer::kRefreshFrames; ++i) ASSERT_EQ(frame(), Use::Copy) << i;
        if (meshes.size() == 3) {
            EXPECT_EQ(frame(), Use::Redraw);
            EXPECT_TRUE(layer.member(2));
        }
    }
}

TEST_F(StaticLayerTest, AMeshThatKeepsMovingNowAndThenStaysOutInsteadOfRedrawingTheLayer) {
    frame(), frame();
    auto* head = meshes[2];
    auto redrawsOver = [&](int frames, int moveEvery) {
        int redraws = 0;
        for (int i = 1; i <= frames; ++i) {
            if (moveEvery && i % moveEvery == 0) head->transform().setPosition({0, 0, 0.01f * static_cast<float>(i)});
            redraws += frame() == Use::Redraw;
        }
        return redraws;
    };
    // It turns every 20 frames: out after the first turn, and it stays out.
    EXPECT_EQ(redrawsOver(600, 20), 1);
    EXPECT_FALSE(layer.member(2));
    EXPECT_TRUE(layer.member(0));
    // Once it rests longer than it needs (twice as long after each time it left), it is back in.
    EXPECT_EQ(redrawsOver(2 * StaticLayer::kRefreshFrames, 0), 1);
    EXPECT_TRUE(layer.member(2));
    EXPECT_EQ(redrawsOver(1, 1), 1);  // out again
    EXPECT_EQ(redrawsOver(2 * StaticLayer::kRefreshFrames - 1, 0), 0);
    EXPECT_EQ(redrawsOver(2 * StaticLayer::kRefreshFrames, 0), 1);
    EXPECT_TRUE(layer.member(2));
}
#endif
