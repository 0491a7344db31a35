/*
 * Moves an object's transform and reads back the points of two renderers on it: a line whose
 * points are set by index, and a trail that records positions as frames pass. The trail only gains
 * and loses points while frames run, so its moves are interleaved with them.
 */
#include <gtest/gtest.h>

#include "engine/render/LineRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "tests/support/TestEngine.h"

using engine::Vec3;
using testing_support::TestEngine;

TEST(LineRendererTest, PositionsResizeIgnoreOutOfRangeAndFollowTheTransformInLocalSpace) {
    TestEngine t;
    auto& g = t.engine.createObject("Line");
    auto& line = g.addComponent<engine::LineRenderer>();
    line.setPositionCount(3);
    line.setPosition(1, Vec3(1, 2, 3));
    line.setPosition(3, Vec3(9));  // past the end: ignored
    line.setPosition(-1, Vec3(9));
    ASSERT_EQ(line.positionCount(), 3);
    EXPECT_EQ(line.getPosition(1), Vec3(1, 2, 3));
    EXPECT_EQ(line.getPosition(5), Vec3(0));

    g.transform().setPosition(Vec3(10, 0, 0));
    EXPECT_EQ(line.worldPositions()[1], Vec3(1, 2, 3));  // world space ignores the transform
    line.useWorldSpace = false;
    // The stored point is now an offset from the object: 10 + 1 gives x = 11.
    EXPECT_EQ(line.worldPositions()[1], Vec3(11, 2, 3));
    // A negative count is treated as zero.
    line.setPositionCount(-2);
    EXPECT_EQ(line.positionCount(), 0);
}

TEST(LineRendererTest, TrailDropsPointsOlderThanItsTime) {
    TestEngine t;
    auto& g = t.engine.createObject("Ball");
    auto& trail = g.addComponent<engine::TrailRenderer>();
    trail.time = 0.5f;
    for (int i = 0; i < 30; ++i) {
        g.transform().setPosition(Vec3(0, 0, 0.1f * i));
        t.frames(1, 0.05f);
    }
    // 1.5 s of travel, 0.5 s kept: about ten points, the newest where the ball is.
    ASSERT_FALSE(trail.points().empty());
    EXPECT_NEAR(trail.points().size(), 10, 1);
    EXPECT_EQ(trail.points().back().position, g.transform().position());
    EXPECT_LE(trail.ageOf(trail.points().front()), 1.0f);
    g.transform().setPosition(Vec3(0, 0, 3.0f));
    trail.emitting = false;
    // Twelve frames of 0.05 s make 0.6 s, longer than the 0.5 s kept, so with emission off even
    // the newest point expires.
    t.frames(12, 0.05f);
    EXPECT_TRUE(trail.points().empty());
}
