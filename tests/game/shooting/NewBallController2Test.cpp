/*
 * Follows an aimed throw from the touch to the next ball. The Aim fixture supplies the scene and
 * the gestures. A drag moves the aim point, the controller derives an arc from it, and a release
 * or the space key launches the ball and starts the timed next-ball and miss steps. The early
 * tests check the arc's numbers against known gravity. The later ones watch the hit flag that
 * cups, touches and timers share, where the order of events decides the result. Others cover the
 * match-point slow motion and the states in which aiming must do nothing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "engine/content/Prefab.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/store/Store.h"
#include "game/core/Cup.h"
#include "game/core/LocalLevelManager.h"
#include "game/presentation/CameraSlowMotionManager.h"
#include "game/presentation/CreateShadowAndFollowThis.h"
#include "game/presentation/ShadowManager.h"
#include "game/shooting/ShotServices.h"
#include "tests/game/shooting/AimFixture.h"

using aim_testing::Aim;
using engine::Vec2;
using engine::Vec3;
using Tolvan::ZovoDade::GameManager;

namespace {

// The tolerance holds for each axis by itself, not for the distance between the points.
void expectNear(const Vec3& a, const Vec3& b, float eps) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Counts the miss reactions the controller asks the crowd and the referee for.
struct MissWords {
    // The hooks keep a pointer to this object, so it must stay alive and in place while the level
    // can still call them.
    int crowd = 0, referee = 0;
    MissWords() {
        ShotServices::loseEmoji() = [this] { ++crowd; };
        ShotServices::refereeFailWords() = [this] { ++referee; };
    }
};

// A plain cup where a straight throw of 6 units lands: the ball crosses the aim
// height 6.12 units out.
engine::GameObject& cupOnTheLanding(Aim& a) {
    auto& cup = a.t.engine.instantiate(engine::Prefab{"templates/cup.json"});
    // A throw aimed at 6 flies 6 * 1.0201 = 6.12 before it is back at the aim height, and the cup
    // stands close to that.
    cup.transform().setPosition(Vec3(0, 0.4f, 6.1f));
    // Two cups left means that one catch does not finish the level, so the next ball still comes.
    GameManager::Instance()->CupsLeft(2);
    return cup;
}

}  // namespace

TEST(NewBallController2Test, MinMaxFormulaIsALinearMap) {
    struct Case {
        float val, minA, maxA, newMin, newMax, expected;
    };
    // 7.5 is half of 0 to 15 and maps to half of 0 to 6, which is 3. The last case has a reversed
    // source range and a value outside it: (20 - 10) / (0 - 10) = -1, so the result is not
    // clamped.
    for (const Case& c : {Case{7.5f, 0, 15, 0, 6, 3}, Case{15, 0, 15, 0, 6, 6}, Case{0, 0, 15, 0, 6, 0}, Case{5, 0, 10, 100, 200, 150},
                          Case{20, 10, 0, 0, 1, -1}})
        EXPECT_FLOAT_EQ(NewBallController2::MinMaxFormula(c.val, c.minA, c.maxA, c.newMin, c.newMax), c.expected);
}

TEST(NewBallController2Test, LaunchDataForAKnownBallAndAimPoint) {
    Aim a;
    a.c().target->setPosition(Vec3(0, 1, 7.5f));
    a.c().DrawPath();
    // The arc height is the distance from ball to aim point mapped from 0..15 to 0..6: 7.5 gives
    // 3.
    EXPECT_NEAR(a.c().h, 3, 1e-5);
    const auto data = a.c().CalculateLaunchData();
    // With gravity 18 the rise takes sqrt(2 * 3 / 18) = 0.577 s and the equal fall as long again.
    // The upward speed is sqrt(2 * 18 * 3) = 10.392 and the forward speed 7.5 / 1.1547 = 6.495.
    EXPECT_NEAR(data.timeToTarget, 1.154701f, 1e-4);
    expectNear(data.initialVelocity, Vec3(0, 10.392305f, 6.495191f), 1e-3f);
    // A lower aim point takes longer to come down to.
    a.c().target->setPosition(Vec3(3, 0, 4));
    a.c().DrawPath();
    // The distance includes the height difference: sqrt(9 + 1 + 16) = 5.099 gives h = 2.04. The
    // rise takes 0.476 s and the fall of 3.04 takes 0.581 s.
    EXPECT_NEAR(a.c().CalculateLaunchData().timeToTarget, 1.0572f, 1e-3);
}

TEST(NewBallController2Test, LineHoldsResolutionPlusOnePointsFromTheBallToWhereItComesDown) {
    struct Case {
        int resolution;
        Vec3 aim;
        float h;
    };
    // The distances are 6.3246, 15 and 15; times 0.4 they give the heights.
    for (const Case& c : {Case{30, Vec3(2, 1, 6), 2.529822f}, Case{7, Vec3(0, 1, 15), 6}, Case{30, Vec3(-9, 1, 12), 6}}) {
        Aim a;
        a.c().resolution = c.resolution;
        a.c().target->setPosition(c.aim);
        a.c().DrawPath();
        const auto& points = a.c().UsedLineRenderer()->positions;
        ASSERT_EQ(static_cast<int>(points.size()), c.resolution + 1);
        EXPECT_NEAR(a.c().h, c.h, 1e-4);
        expectNear(points.front(), a.body().position(), 1e-5f);
        // The ball touches the floor (top at 0) a little beyond the aim point, in its direction.
        const Vec3 landing = a.c().LandingPoint().value();
        expectNear(points.back(), landing, 1e-4f);
        // 0.2 is the ball's radius, so its centre is that far above the floor when it touches.
        EXPECT_NEAR(landing.y, 0.2f, 1e-4f);
        const Vec2 out(c.aim.x, c.aim.z), down(landing.x, landing.z);
        EXPECT_GT(glm::length(down), glm::length(out));
        // The dot product of two unit vectors is 1 when they point the same way.
        EXPECT_NEAR(glm::dot(glm::normalize(down), glm::normalize(out)), 1, 1e-5f);
        expectNear(a.c().landingMarker->position(), Vec3(landing.x, 2, landing.z), 1e-4f);
    }
    // At the ball itself there is no arc: h 0, time 0, only the ball's point.
    Aim a;
    a.c().DrawPath();
    EXPECT_EQ(a.c().h, 0);
    EXPECT_EQ(a.c().CalculateLaunchData().timeToTarget, 0);
    EXPECT_EQ(a.c().UsedLineRenderer()->positions.size(), 1u);
}

TEST(NewBallController2Test, TheThrownBallComesDownOnTheLandingRingAndTheEndOfBothArcs) {
    for (const Vec2 drag : {Vec2(0, 300), Vec2(250, 600), Vec2(-500, 850)}) {
        Aim a;
        a.down();
        a.drag(drag);
        a.t.frames(1);
        const auto& points = a.c().UsedLineRenderer()->positions;
        // The three ends are copied before the release, which hides the dots and sends the aim
        // point home.
        const Vec3 lineEnd = points.back();
        const Vec3 lastDot = a.line().createdDots.back()->transform().position();
        const Vec3 ring = a.c().landingMarker->child(0)->position();
        a.up();
        // Where the ball's centre first comes down to its radius above the floor.
        Vec3 last = a.body().position();
        std::optional<Vec3> touched;
        // Four seconds' worth of frames at 60 a second; a ball that never comes down fails the
        // assertion below instead of looping for ever.
        for (int i = 0; i < 240 && !touched; ++i) {
            a.t.frames(1);
            const Vec3 p = a.body().position();
            // The ball must be falling, so the start of the flight does not count. The touch is
            // interpolated inside the frame: from 0.5 down to 0.1 it lies 0.3 / 0.4 = 75% of the
            // way. The small slack accepts a ball that the floor stops slightly above 0.2.
            if (p.y <= 0.2f + 1e-3f && last.y > p.y) touched = last + (p - last) * ((last.y - 0.2f) / (last.y - p.y));
            last = p;
        }
        ASSERT_TRUE(touched) << drag.x << "," << drag.y;
        // Well inside the ring (0.25 across its radius); the physics steps drop the ball a touch
        // sooner than the exact arc.
        const Vec2 at(touched->x, touched->z);
        // Heights are left out, because the ring and the ends of the arcs need not lie at the same
        // height.
        for (const Vec3& end : {lineEnd, lastDot, ring})
            EXPECT_LT(glm::distance(Vec2(end.x, end.z), at), 0.125f) << drag.x << "," << drag.y;
    }
}

TEST(NewBallController2Test, DraggingMovesTheAimPointAHundredthOfAUnitPerPixel) {
    Aim a;
    EXPECT_FLOAT_EQ(a.c().aimSpeed(), 0.01f);
    a.down();
    a.drag(Vec2(150, 300));
    expectNear(a.aimPoint(), Vec3(1.5f, 1, 3), 1e-4f);
    EXPECT_EQ(a.t.errors(), 0) << a.t.logText();
}

TEST(NewBallController2Test, OutOfBoundsTheNextMovementSendsTheAimPointHome) {
    struct Case {
        int environment;
        Vec2 drag;      // pixels, in moves of up to 40
        bool sentHome;  // by one more small movement
    };
    // The cases stand on either side of the bounds: sideways between 6.8 and 7.2 units, in depth
    // under 9.2 for environment 0 and between 9.2 and 15.2 for environment 1.
    for (const Case& c : {Case{0, Vec2(720, 0), true}, Case{0, Vec2(-720, 0), true}, Case{0, Vec2(680, 0), false},
                          Case{0, Vec2(0, 920), true}, Case{1, Vec2(0, 920), false}, Case{1, Vec2(0, 1520), true}}) {
        Aim a;
        a.t.engine.store().setInt("CurrentEnvironmentCounter", c.environment);
        a.down();
        a.drag(c.drag);
        // One movement may carry the point past a bound: the test looks before the movement.
        expectNear(a.aimPoint(), Vec3(c.drag.x / 100, 1, c.drag.y / 100), 1e-3f);
        a.drag(Vec2(0, 10));
        // Sent home, the point is exactly at rest: the movement that triggers the return is not
        // added to it. Otherwise the 10 pixels add 0.1 in depth.
        const Vec3 expected = c.sentHome ? a.c().restPosition() : Vec3(c.drag.x / 100, 1, c.drag.y / 100 + 0.1f);
        expectNear(a.aimPoint(), expected, 1e-3f);
    }
}

TEST(NewBallController2Test, AReleaseTooCloseInDepthThrowsNothing) {
    struct Case {
        Vec2 drag;
    };
    // A tap, and a sideways drag that stays within 0.2 of the ball's depth.
    for (const Case& c : {Case{Vec2(0, 0)}, Case{Vec2(300, 15)}}) {
        // The sideways drag goes 3 units across but 0.15 in depth, so a test of the whole distance
        // would throw here.
        Aim a;
        a.down();
        if (c.drag != Vec2(0)) a.drag(c.drag);
        a.up();
        a.t.frames(5);
        EXPECT_TRUE(a.ready());
        EXPECT_EQ(a.body().velocity(), Vec3(0));
        EXPECT_EQ(a.shownDots(), 0);
        // No next ball is due, since the current one is still in play.
        EXPECT_FALSE(a.c().isInvoking("SpawnNewBall"));
        // The aim point stays where it was let go.
        expectNear(a.aimPoint(), Vec3(c.drag.x / 100, 1, c.drag.y / 100), 1e-4f);
        // The next touch starts a fresh aim that throws.
        a.throwBy(Vec2(0, 5));
        EXPECT_FALSE(a.ready());
    }
}

TEST(NewBallController2Test, TheDeadZoneIsTheDepthMovedWhereverTheBallStands) {
    struct Case {
        float ballZ, dragZ;
        bool throws;
    };
    // From behind the court's middle the aim can come to the mirrored depth and still be a throw.
    for (const Case& c : {Case{-2, 4, true}, Case{-2, 4.1f, true}, Case{-2, 0.15f, false}, Case{2, -4, true}, Case{0, 0.1f, false}}) {
        // From -2, a drag of 4 ends at +2. Comparing the distances from the middle would give 2 -
        // 2 = 0 and refuse the throw; the depth moved is 4.
        SCOPED_TRACE(std::to_string(c.ballZ) + " by " + std::to_string(c.dragZ));
        Aim a;
        a.ball().transform().setPosition(Vec3(0, 1, c.ballZ));
        a.t.frames(1);
        // The ball was moved by hand, so the controller has to take up its new place before the
        // aim starts.
        a.c().SetBallValuse();
        a.down();
        // The 0.8 sideways must not count towards the dead zone; the depth is turned back into
        // pixels at 100 a unit.
        a.drag(Vec2(80, c.dragZ * 100));
        a.up();
        EXPECT_EQ(!a.ready(), c.throws);
    }
}

TEST(NewBallController2Test, TheBallLeavesAtOnePointOhOneTimesTheDrawnArcAndLandsBeyondTheAimPoint) {
    Aim a;
    a.down();
    a.drag(Vec2(0, 600));
    a.c().DrawPath();  // h as the release frame will have it
    // Taken before the release, because the throw sends the aim point home and the arc would be
    // gone.
    const Vec3 v = a.c().CalculateLaunchData().initialVelocity;
    a.up();
    expectNear(a.body().velocity(), v * 1.01f, 1e-4f);
    EXPECT_EQ(a.t.engine.system<engine::PhysicsWorld>().gravity(), Vec3(0, -18, 0));
    EXPECT_TRUE(a.body().useGravity());
    EXPECT_FALSE(a.ball().getComponent<engine::SphereCollider>()->isTrigger());
    // Thrown at 1.01 v the ball comes back to the aim height 1.01² times as far out.
    Vec3 last = a.body().position();
    for (int i = 0; i < 120; ++i) {
        a.t.frames(1);
        const Vec3 p = a.body().position();
        // The first frame that crosses height 1 downwards; the depth at the crossing is
        // interpolated between the two frames.
        if (p.y < 1 && last.y >= 1) {
            const float z = last.z + (p.z - last.z) * (last.y - 1) / (last.y - p.y);
            // Both the speed and the time back to the same height grow by 1.01, so 6 becomes 6 *
            // 1.01 * 1.01 = 6.1206.
            EXPECT_NEAR(z, 6 * 1.0201f, 0.03f);
            return;
        }
        last = p;
    }
    FAIL() << "the ball never came down";
}

TEST(NewBallController2Test, EveryThrowHandsOutExactlyOneBallHitOrMiss) {
    for (const bool hit : {false, true}) {
        Aim a;
        MissWords words;
        if (hit) cupOnTheLanding(a);
        auto& first = a.ball();
        // The ball and its shadow are destroyed during the test, so they are watched through Refs
        // that turn null.
        const engine::Ref<engine::GameObject> thrown = first;
        const engine::Ref<engine::GameObject> shadow = first.getComponent<CreateShadowAndFollowThis>()->CreatedShadow;
        // throwBy takes world units where drag takes pixels: 6 here is the aim that a drag of 600
        // gives.
        a.throwBy(Vec2(0, 6));
        EXPECT_EQ(ShadowManager::inst()->shadows.size(), 1u);
        a.t.seconds(1.9f);
        // The supply starts at 3. After a hit the cup has already taken one; after a miss the
        // spawn at 2 s has not run yet.
        EXPECT_EQ(a.balls().ballCounter, hit ? 2 : 3) << (hit ? "the cup hands out its ball at once" : "not yet");
        a.t.seconds(0.2f);
        // Now past 2 s: a miss has received its ball, and a hit must not receive a second one.
        EXPECT_EQ(a.balls().ballCounter, 2);
        EXPECT_NE(&a.ball(), thrown.get());
        EXPECT_TRUE(a.ready());
        EXPECT_EQ(a.c().old_ball.get(), thrown.get());
        // The miss check six seconds after the throw removes a missed ball and its shadow.
        a.t.seconds(3.7f);
        // This is 5.8 s after the throw, just before the miss check at 6 s; the 0.3 s that follow
        // carry the level past it.
        EXPECT_EQ(static_cast<bool>(thrown), !hit) << "a caught ball is gone already";
        a.t.seconds(0.3f);
        EXPECT_FALSE(thrown);
        EXPECT_FALSE(shadow);
        EXPECT_EQ(a.balls().ballCounter, 2);
        EXPECT_EQ(words.crowd, hit ? 0 : 1);
        EXPECT_EQ(words.referee, hit ? 0 : 1);
        EXPECT_EQ(a.t.errors(), 0) << a.t.logText();
    }
}

TEST(NewBallController2Test, ATouchDownBeforeTheMissCheckClearsTheHitFlag) {
    Aim a;
    MissWords words;
    cupOnTheLanding(a);
    a.throwBy(Vec2(0, 6));
    a.t.seconds(2);
    EXPECT_TRUE(NewBallController2::isHittedTheCup());
    a.down();
    EXPECT_FALSE(NewBallController2::isHittedTheCup());
    a.t.seconds(4.1f);
    // The ball did go in, but the check at 6 s reads the flag that the touch at 2 s has cleared,
    // so the crowd and the referee react as to a miss.
    EXPECT_EQ(words.crowd, 1);
    EXPECT_EQ(words.referee, 1);
}

TEST(NewBallController2Test, AnEarlierBallLandingWhileTheNextIsAimedDoesNotStallTheLevel) {
    Aim a;
    a.down();
    a.drag(Vec2(0, 500));
    // As a cup does when the previous ball drops in while this one is being aimed.
    NewBallController2::isHittedTheCup() = true;
    a.up();
    auto* thrown = &a.ball();
    a.t.seconds(2.1f);
    EXPECT_NE(&a.ball(), thrown) << "the missed throw still gets its next ball";
    EXPECT_EQ(a.balls().ballCounter, 2);
}

TEST(NewBallController2Test, AThrowSoonAfterAHitStillCostsOneBall) {
    Aim a;
    cupOnTheLanding(a);
    // The first throw's spawn is due at 2 s, the second one's at about 3.5 s.
    a.throwBy(Vec2(0, 6));
    a.t.seconds(1.5f);  // caught: the cup has handed out the next ball
    ASSERT_EQ(a.balls().ballCounter, 2);
    // Thrown before the first throw's two seconds are up; its touch-down clears the hit flag.
    a.throwBy(Vec2(0, 3));
    a.t.seconds(1);
    // At about 2.5 s the first spawn has passed. It must remember that the cup already supplied a
    // ball, although the shared flag is clear by now.
    EXPECT_EQ(a.balls().ballCounter, 2) << "the first throw's ball came from the cup";
    a.t.seconds(1.2f);
    // At about 3.7 s the second throw has received its own ball, the one taken from 2.
    EXPECT_EQ(a.balls().ballCounter, 1);
    EXPECT_TRUE(a.ready());
}

TEST(NewBallController2Test, MatchPointThrowGrowsTheBasketsThreefoldAndFollowsTheBall) {
    struct Case {
        bool matchPoint, markerInBasket, grows;
    };
    for (const Case& c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}}) {
        Aim a;
        // The baskets stand 6 units to either side, clear of the straight arc, so the growth comes
        // from the throw and not from a touch.
        auto& left = a.box("BASKET_B", Vec3(-6, 0.3f, 8), Vec3(1));
        auto& right = a.box("BASKET_B", Vec3(6, 0.3f, 8), Vec3(1));
        a.down();
        a.drag(Vec2(0, 500));
        // Both conditions are set by hand after the drag, right before the release that reads
        // them.
        a.c().isMatchPoint = c.matchPoint;
        a.c().isXTargetHittedThebasket = c.markerInBasket;
        a.up();
        const float grown = c.grows ? 3.0f : 1.0f;
        for (auto* basket : {&left, &right}) EXPECT_EQ(basket->getComponent<engine::BoxCollider>()->size(), Vec3(grown));
        // The logged text ends in the number of baskets found, here 2.
        EXPECT_EQ(a.t.log().contains("baskets.Length2"), c.grows);
        EXPECT_EQ(CameraSlowMotionManager::inst()->isSlowMoStarted(), c.grows);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), c.grows ? 0.5f : 1.0f);
        EXPECT_FALSE(a.ready()) << "thrown either way";
    }
}

TEST(NewBallController2Test, AMissedMatchPointThrowGivesBackTheCameraTheClockAndThePhysicsStep) {
    Aim a;
    auto& camera = CameraSlowMotionManager::inst()->transform();
    const Vec3 place = camera.position();
    const engine::Quat turn = camera.rotation();
    const float step = engine::Time::fixedDeltaTime();
    a.box("BASKET_B", Vec3(6, 0.3f, 8), Vec3(1));
    a.down();
    a.drag(Vec2(0, 500));
    a.c().isMatchPoint = true;
    a.c().isXTargetHittedThebasket = true;
    auto* thrown = &a.ball();
    a.up();
    a.t.seconds(1);
    // Without this and the moved camera below, the checks for a return would pass even if slow
    // motion had never begun.
    ASSERT_TRUE(CameraSlowMotionManager::inst()->isSlowMoStarted());
    EXPECT_NE(camera.position(), place);
    // The clock runs slowed, so the test waits for the ball to change, with a cap on the frames,
    // instead of a fixed time.
    for (int i = 0; i < 600 && &a.ball() == thrown; ++i) a.t.frames(1);
    ASSERT_NE(&a.ball(), thrown) << "the next ball";
    EXPECT_FALSE(CameraSlowMotionManager::inst()->isSlowMoStarted());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), step);
    a.t.seconds(1);
    expectNear(camera.position(), place, 1e-5f);
    // A quaternion and its negative are the same turn, hence the absolute value.
    EXPECT_NEAR(std::abs(glm::dot(camera.rotation(), turn)), 1, 1e-5f);
}

TEST(NewBallController2Test, NoAimingBeforeTheStartUpWaitOrOutsidePlay) {
    enum class Gate { StartUp, NotPlaying, Locker, Thrown };
    for (const Gate g : {Gate::StartUp, Gate::NotPlaying, Gate::Locker, Gate::Thrown}) {
        // The second argument false leaves out the start-up wait, so the gesture arrives before
        // the controller is ready.
        Aim a(3, g != Gate::StartUp);
        if (g == Gate::NotPlaying) GameManager::gameState() = GameManager::GameState::Win;
        if (g == Gate::Locker) BallHolderValues::IsInLockerScene() = true;
        if (g == Gate::Thrown) a.throwBy(Vec2(0, 5));
        // Read after the gate is set up, because a throw itself moves the aim point.
        const Vec3 before = a.aimPoint();
        a.down();
        a.drag(Vec2(100, 200));
        a.up();
        EXPECT_EQ(a.aimPoint(), before) << static_cast<int>(g);
        EXPECT_EQ(a.shownDots(), 0);
    }
}

TEST(NewBallController2Test, SpaceThrowsAsAReleaseDoesWithTheNextBallToFollow) {
    auto space = [](Aim& a) {
        // Press and release fall within the same frame, and the press must still count.
        a.t.engine.input().keyDown(engine::Key::Space);
        a.t.engine.input().keyUp(engine::Key::Space);
        a.t.frames(1);
    };
    Aim a;
    a.down();
    a.drag(Vec2(0, 400));
    auto& thrown = a.ball();
    // The pointer is still down here, so the key has to end the aim by itself.
    space(a);
    EXPECT_GT(thrown.getComponent<engine::Rigidbody>()->velocity().z, 1);
    EXPECT_FALSE(thrown.getComponent<BallHolderValues>()->isReady);
    EXPECT_EQ(a.shownDots(), 0);
    expectNear(a.aimPoint(), a.c().restPosition(), 1e-5f);
    EXPECT_TRUE(a.c().isInvoking("SpawnNewBall"));
    EXPECT_TRUE(a.c().isInvoking("CroudMissedBallSound"));
    // The thrown ball cannot be thrown again; the next one comes as after a release.
    a.up();
    // Neither the late lift of the pointer nor a second press may throw or schedule again: the
    // supply below goes down by one, not more.
    space(a);
    a.t.seconds(2.1f);
    EXPECT_NE(&a.ball(), &thrown);
    EXPECT_TRUE(a.ready());
    EXPECT_EQ(a.balls().ballCounter, 2);
}

TEST(NewBallController2Test, SpaceWithoutAnAimThrowsNothing) {
    Aim a;  // the aim point rests on the ball: no arc
    a.t.engine.input().keyDown(engine::Key::Space);
    a.t.frames(1);
    EXPECT_EQ(a.body().velocity(), Vec3(0));
    // Gravity is off while the ball waits on its spot and comes on with a throw.
    EXPECT_FALSE(a.body().useGravity());
    EXPECT_TRUE(a.ready());
    EXPECT_EQ(a.t.errors(), 0) << a.t.logText();
}

TEST(NewBallController2Test, AMissingDottedLineIsLoggedUnderEachStepTagAndTheThrowGoesOn) {
    Aim a;
    a.t.engine.destroy(*a.t.engine.find("DottedLine"));
    // One frame lets the removal take effect before the aim looks for the line.
    a.t.frames(1);
    a.throwBy(Vec2(0, 5));
    EXPECT_FALSE(a.ready());
    EXPECT_GT(a.body().velocity().z, 1);
    // Each step that needs the line logs its own error and lets the following steps run, so the
    // three tags appear and the ball still flies.
    for (const char* tag : {"4new controller ", "5new controller ", "6new controller "})
        EXPECT_GE(a.t.log().count(engine::LogLevel::Error, tag), 1) << tag;
    EXPECT_EQ(a.t.log().count(engine::LogLevel::Error, "7new controller "), 0);
}

TEST(NewBallController2Test, BonusLevelsBindNoBallAtStart) {
    // Start-up is held back so that the bonus flag is set before the controller decides whether to
    // bind a ball.
    Aim a(3, false);
    LocalLevelManager::inst()->isBonusLevel = true;
    a.t.seconds(0.6f);
    EXPECT_TRUE(a.c().startEnded());
    EXPECT_EQ(a.c().boundBall(), nullptr);
    // With no ball bound, a whole aim and release must pass without moving the ball or showing a
    // dot.
    a.throwBy(Vec2(0, 5));
    EXPECT_EQ(a.body().velocity(), Vec3(0));
    EXPECT_EQ(a.shownDots(), 0);
}
