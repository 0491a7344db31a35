/*
 * Checks how a ball's shadow is placed, moved, drawn and removed, and how the slow-motion camera
 * takes hold of a ball and lets it go. Each case but the first builds its own TestEngine, changes
 * objects, then runs frames or seconds before looking, because following and removal are observed
 * only after the engine has stepped. The first case needs no engine, as the placement rule is a
 * static function of ball position and margin.
 */
#include "game/presentation/ShadowManager.h"

#include <gtest/gtest.h>

#include "engine/render/RenderQueue.h"
#include "game/presentation/CameraSlowMotionManager.h"
#include "game/presentation/CreateShadowAndFollowThis.h"
#include "game/presentation/ShadowLifeTime.h"
#include "tests/support/TestEngine.h"

namespace {
const std::filesystem::path kLevelContent = std::filesystem::path(LOBSHOT_SOURCE_DIR) / "tests/fixtures/levels";
}

// A margin of length L gives an offset of length L - 1 in the same direction, and none at all once
// L is 1 or less. For (3, 0, 4), L is 5, so the margin is scaled by 4/5 to (2.4, 0, 3.2).
TEST(ShadowTest, ShadowSitsOnTheOffsetLinePulledOneUnitTowardsTheBall) {
    struct Case {
        engine::Vec3 margin, expectedOffset;
    } cases[] = {
        {{0, -0.5f, 0}, {0, 0, 0}},    // within a unit: on the ball
        {{0, -3, 0}, {0, -2, 0}},      // two units below
        {{3, 0, 4}, {2.4f, 0, 3.2f}},  // length 5: 4 along the line
    };
    for (auto c : cases) {
        const engine::Vec3 ball(1, 2, 3);
        const auto at = CreateShadowAndFollowThis::shadowPosition(ball, c.margin);
        EXPECT_NEAR(glm::distance(at, ball + c.expectedOffset), 0, 1e-5f);
    }
}

TEST(ShadowTest, BallMakesItsOwnShadowAndDragsItAlong) {
    testing_support::TestEngine t(1, kLevelContent);
    auto& ball = t.engine.instantiate(engine::Prefab{"templates/ball.json"});  // margin (0, -1.5, 0)
    auto& follow = *ball.getComponent<CreateShadowAndFollowThis>();
    ASSERT_TRUE(follow.CreatedShadow);
    // The shadow has no parent, so it does not inherit the ball's movement; the component has to
    // place it, which is why a frame is run after the ball is moved.
    EXPECT_EQ(follow.CreatedShadow->transform().parent(), nullptr);
    ball.transform().setPosition({2, 4, 6});
    t.frames(1);
    // The margin is 1.5 long, so the shadow sits 0.5 below the ball: 4 - 0.5 = 3.5.
    EXPECT_NEAR(glm::distance(follow.CreatedShadow->transform().position(), engine::Vec3(2, 3.5f, 6)), 0, 1e-5f);
}

// The shadow a player sees lies on the court under the ball, where a cup's wall hides it like any
// other part of the court, not on a disc floating along below the ball.
TEST(ShadowTest, TheBallsShadowIsDrawnOnTheGround) {
    testing_support::TestEngine t;
    auto& ball = t.engine.instantiate(engine::Prefab{"templates/ball.json"});
    ball.transform().setPosition({0.5f, 1.2f, 3});
    t.frames(1);
    engine::RenderQueue queue;
    queue.build(t.engine, {{0, 5, -6}, glm::normalize(engine::Vec3(0, -0.5f, 1))});
    const auto shadow = ball.getComponent<CreateShadowAndFollowThis>()->CreatedShadow;
    ASSERT_TRUE(shadow);
    // Both draw lists are walked, since the shadow object must appear in neither; its place on
    // screen is taken by the entry in the separate shadows list.
    for (const auto* list : {&queue.opaque, &queue.transparent})
        for (const auto& item : *list) EXPECT_NE(&item.component->gameObject(), shadow.get()) << "drawn in the air";
    ASSERT_EQ(queue.shadows.size(), 1u);
    // The height is the ground's 0, not the ball's 1.2 nor the shadow object's 0.7; only x and z
    // come from the ball.
    EXPECT_NEAR(glm::distance(queue.shadows[0].centre, engine::Vec3(0.5f, 0, 3)), 0, 1e-4f);
}

TEST(ShadowTest, DestroyAllEmptiesItsListOnly) {
    testing_support::TestEngine t;
    auto& shadows = t.engine.createObject("Shadows").addComponent<ShadowManager>();
    // All three share one name, so a null result from find later proves that none of them is left.
    for (int i = 0; i < 3; ++i) shadows.shadows.emplace_back(t.engine.createObject("Shadow"));
    shadows.shadows_machineball.emplace_back(t.engine.createObject("MachineShadow"));
    shadows.DesrtroyAll();
    t.frames(1);
    EXPECT_TRUE(shadows.shadows.empty());
    EXPECT_EQ(t.engine.find("Shadow"), nullptr);
    EXPECT_NE(t.engine.find("MachineShadow"), nullptr);
    shadows.DesrtroyAll_MachineBall();
    t.frames(1);
    EXPECT_EQ(t.engine.find("MachineShadow"), nullptr);
    EXPECT_TRUE(shadows.shadows_machineball.empty());
}

TEST(ShadowTest, LifeTimeRemovesItsObjectAfterItRuns) {
    testing_support::TestEngine t;
    auto& o = t.engine.createObject("Shadow");
    o.addComponent<ShadowLifeTime>().lifetime = 1.5f;
    // The checks at 1.4 s and 1.6 s bracket the 1.5 s lifetime.
    t.seconds(1.4f);
    EXPECT_NE(t.engine.find("Shadow"), nullptr);
    t.seconds(0.2f);
    EXPECT_EQ(t.engine.find("Shadow"), nullptr);
}

TEST(ShadowTest, SlowMotionFollowsItsBallAndStopsWithItGivingBackTimeStepAndPlace) {
    testing_support::TestEngine t;
    auto& camera = t.engine.createObject("Main Camera");
    camera.transform().setPosition({0, 5, -10});
    auto& slow = camera.addComponent<CameraSlowMotionManager>();
    // A scale other than 1 is set first, so that the reset on the camera's first frame can be
    // seen.
    engine::Time::setTimeScale(0.7f);
    t.frames(1);
    EXPECT_EQ(engine::Time::timeScale(), 1);  // the camera's start resets it

    auto& ball = t.engine.createObject("Ball");
    ball.transform().setPosition({0, 1, 0});
    // Read before following begins, because CameraFollowObject shortens the fixed step and the old
    // value must come back at the end.
    const float step = engine::Time::fixedDeltaTime();
    slow.CameraFollowObject(ball);
    EXPECT_EQ(engine::Time::timeScale(), 0.5f);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.005f);
    // The offset is camera minus ball at the moment of the call: (0, 5, -10) - (0, 1, 0).
    EXPECT_EQ(slow.offset, engine::Vec3(0, 4, -10));
    // Ball plus offset would be (1, 6, -7); the drift checked below takes that to about (0, 6,
    // -9).
    ball.transform().setPosition({1, 2, 3});
    t.frames(1);
    // One unit further left and two further back, turned a little about the ball.
    EXPECT_NEAR(glm::distance(camera.transform().position(), engine::Vec3(0, 6, -9)), 0, 0.1f);
    EXPECT_TRUE(slow.isSlowMoStarted());

    // Nobody tells the camera to stop: losing the followed ball must end slow motion by itself and
    // restore scale, step and position.
    t.engine.destroy(ball);
    t.frames(2);
    EXPECT_FALSE(slow.isSlowMoStarted());
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), step);
    EXPECT_EQ(camera.transform().position(), engine::Vec3(0, 5, -10));
}
