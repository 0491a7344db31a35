/*
 * Plays the player's side of a match with simulated swipes, from the first serve to the game over.
 * A swipe that counts becomes a shot with an aim and a power, and the next ball follows two
 * seconds later until the fourth has been played. Rally skips past the opening serve for tests
 * that need an ordinary ball at the player's feet. The waits are chosen to fall just before or
 * after those two-second steps, so changing a delay in the game means changing them too.
 */
#include "game/modes/match/Rallex_PlayerClone.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "tests/game/modes/MatchFixture.h"

using engine::Vec3;
using match_testing::MatchLevel;
using State = Tolvan::ZovoDade::GameManager::GameState;

namespace {

// A match with its first serve played and the next ball served at the player's feet.
struct Rally : MatchLevel {
    // The target has to go before the swipe, or the opponent's return of the first serve would win
    // the level. The 2.1 s then run just past the moment the next ball is served.
    explicit Rally(int id = 18) : MatchLevel(id) {
        dropTarget();
        swipeUp(400);
        t.seconds(2.1f);
    }
    engine::Transform& ball() { return *player().ball; }
};

}  // namespace

TEST(Rallex_PlayerCloneTest, TheFirstSwipeServesAPowerServeThatEarnsADiamond) {
    MatchLevel m;
    m.swipeUp(400);
    auto& g = m.manager();
    EXPECT_EQ(g.BallsInstantiatedCounter, 1);
    EXPECT_FALSE(m.player().showBar);
    auto& ball = *m.player().ball;
    EXPECT_TRUE(m.script(ball).playerHit);
    m.t.seconds(0.3f);
    const Vec3 v = m.body(ball).velocity();
    // Only the horizontal speed is compared, because gravity keeps changing the vertical part in
    // flight. A power serve has 1.1 times the player's force.
    EXPECT_NEAR(glm::length(Vec3(v.x, 0, v.z)), 1.1f * m.player().force, 0.05f) << "every serve is a power serve";
    EXPECT_EQ(m.store().getInt("Diamonds", 0), 1);
    EXPECT_TRUE(m.player().anim->isInState("Power serve"));
}

TEST(Rallex_PlayerCloneTest, SwipesThatDoNotCountGiveAHeldBallItsOldFlightBack) {
    struct Case {
        const char* what;
        float up;
        int frames;
    };
    // dragDistance is 60 px, maxDragTime 1 s.
    for (const Case c : {Case{"too short", 50, 4}, Case{"held too long", 400, 70}}) {
        // The first swipe covers 50 px, under the 60 needed. The second is long enough but takes
        // 70 frames, about 1.17 s at 60 frames a second, over the limit of 1 s.
        Rally r;
        auto& ball = r.ball();
        r.body(ball).setKinematic(false);
        r.body(ball).setVelocity(Vec3(0, 0, -3));
        r.t.frames(1);
        const int served = r.manager().BallsInstantiatedCounter;
        r.swipeUp(c.up, 0, c.frames);
        EXPECT_FALSE(r.body(ball).isKinematic()) << c.what;
        EXPECT_NEAR(r.body(ball).velocity().z, -3, 0.1f) << c.what;
        EXPECT_FALSE(r.script(ball).playerHit) << c.what << ": no shot";
        // A shot that counted would bring the next ball after two seconds, so three seconds are
        // enough to see that none comes.
        r.t.seconds(3);
        EXPECT_EQ(r.manager().BallsInstantiatedCounter, served) << c.what << ": no serve follows";
    }
}

// Both swipes together take only a fraction of a second, so the second one falls well before the
// next ball. If it counted as a shot, a third ball would be expected within the 3 s.
TEST(Rallex_PlayerCloneTest, ASecondSwipeInThePauseAfterAServeMakesNoShot) {
    MatchLevel m;
    m.dropTarget();
    m.swipeUp(400, 0, 4);
    m.swipeUp(400, 0, 4);
    m.t.seconds(3);
    EXPECT_EQ(m.manager().BallsInstantiatedCounter, 2) << "the first serve and the ball served 2 s after it";
}

TEST(Rallex_PlayerCloneTest, TheSwipeAimsAcrossAndSetsThePower) {
    struct Case {
        float up, side;
        float aimX, power;
    };
    // Across, 100 px aim one unit to the side, limited to 3: -100 gives -1 and 1000 gives 3.
    // Upwards, 400 px are full power 1, limited to 2.5: 200 gives 0.5, and 1200 would be 3 but
    // gives 2.5.
    for (const Case c : {Case{1000, 1000, 3, 2.5f}, Case{200, -100, -1, 0.5f}, Case{400, 0, 0, 1}, Case{1200, -1000, -3, 2.5f}}) {
        Rally r;
        auto& p = r.player();
        auto& ball = r.ball();
        r.swipeUp(c.up, c.side);
        // The shot also sends the opponent to the point aimed at.
        EXPECT_NEAR(r.opponent().target.x, c.aimX, 1e-3f) << "side " << c.side;
        const Vec3 aim(c.aimX, 0, r.opponent().transform().position().z);
        const Vec3 dir = glm::normalize(aim - p.transform().position());
        // Power scales the forward and the upward part alike, so a stronger swipe also flies
        // higher.
        const Vec3 want = c.power * (p.force * dir + p.upForce * Vec3(0, 1, 0));
        EXPECT_LT(glm::distance(r.body(ball).velocity(), want), 0.3f) << "up " << c.up;
        EXPECT_TRUE(r.script(ball).playerHit);
    }
}

TEST(Rallex_PlayerCloneTest, TheFourthBallsHitEndsTheLevelTwoSecondsLaterAndTheGameOverFollows) {
    MatchLevel m;
    m.dropTarget();
    for (int ball = 1; ball <= 4; ++ball) {
        m.swipeUp(400);
        // No wait follows the fourth hit, so the times below count from that hit.
        if (ball < 4) m.t.seconds(2.1f);
    }
    EXPECT_EQ(m.manager().BallsInstantiatedCounter, 4);
    // 1.8 s is short of the two-second delay and 2.1 s past it. The end flag comes first; the
    // state turns to game over only later.
    m.t.seconds(1.8f);
    EXPECT_FALSE(RallexAsset::Rallex_OpponentClone::isGameEnd());
    m.t.seconds(0.3f);
    EXPECT_TRUE(RallexAsset::Rallex_OpponentClone::isGameEnd());
    EXPECT_FALSE(RallexAsset::Rallex_OpponentClone::isPlayerWin());
    EXPECT_EQ(m.state(), State::Playing);
    m.t.seconds(2.5f);
    EXPECT_EQ(m.state(), State::GameOver);
    EXPECT_EQ(m.manager().BallsInstantiatedCounter, 4);
}

// The serve reaches the opponent, which carries the target, before the next ball is due.
TEST(Rallex_PlayerCloneTest, AWinWhileAServeIsPendingLeavesThatServeWithoutEffect) {
    MatchLevel m;
    m.swipeUp(400);
    // The next ball is due at 2 s, so at 1.9 s the level is already won while that serve is still
    // waiting. The 6 s that follow give it ample time to show an effect.
    m.t.seconds(1.9f);
    ASSERT_TRUE(RallexAsset::Rallex_OpponentClone::isPlayerWin());
    m.t.seconds(6);
    EXPECT_EQ(m.manager().BallsInstantiatedCounter, 1);
    EXPECT_EQ(m.state(), State::Win) << "and no game over";
}

TEST(Rallex_PlayerCloneTest, TheSwipeHintShowsAtMostThreeTimesInTheFirstMatchOnly) {
    for (const int match : {0, 1}) {
        MatchLevel m;
        m.store().setInt("Match", match);
        m.player().SetBar(false);
        // Five rounds go past the limit of three, so the cap itself is tested and not just the
        // count.
        for (int ball = 0; ball < 5; ++ball) {
            // A ball at the player's feet shows the circle; sent away, it hides it again.
            m.manager().Serve();
            m.t.frames(1);
            m.player().ball->setPosition(Vec3(0, 1, 6));
            m.t.frames(1);
        }
        const int hints = m.player().swipeLabelCount;
        EXPECT_EQ(hints, match == 0 ? 3 : 0) << "Match " << match;
    }
}

TEST(Rallex_PlayerCloneTest, InABonusLevelTheRacketBreaksOnceTwoTargetsAreCounted) {
    Rally r(34);
    auto& racket = r.player().racket->gameObject();
    EXPECT_TRUE(racket.activeSelf());
    // The count is set by hand and looked at when the player swipes: one target leaves the racket
    // whole, two break it.
    r.manager().bonusDiamonds = 1;
    r.swipeUp(400);
    EXPECT_TRUE(racket.activeSelf());
    r.t.seconds(2.1f);
    r.manager().bonusDiamonds = 2;
    r.swipeUp(400);
    EXPECT_FALSE(racket.activeSelf());
    EXPECT_TRUE(r.t.engine.find("BrokenRacket"));
}

TEST(Rallex_PlayerCloneTest, ThePlayerTurnsAndRunsTowardsWhereItIsSent) {
    MatchLevel m;
    auto& p = m.player();
    const float startX = p.transform().position().x;
    p.SetTarget(Vec3(startX - 2, 0, p.transform().position().z));
    p.SetBar(false);
    p.rangeCircle->setBool("Show", false);
    m.t.frames(10);
    EXPECT_TRUE(p.moving);
    // The player faces the court at a yaw of 180 degrees, so smaller x is on its right.
    EXPECT_TRUE(p.right) << "the target lies to the smaller x";
    EXPECT_TRUE(p.anim->getBool("Moving"));
    m.t.seconds(2);
    EXPECT_NEAR(p.transform().position().x, startX - 2, 0.15f) << "the run carries it there";
    EXPECT_FALSE(p.moving);
    EXPECT_NEAR(p.transform().eulerAngles().y, 180, 2) << "faces the court again";
}
