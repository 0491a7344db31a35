/*
 * Puts balls in front of the opponent and checks what it does with them and what a return does to
 * the level. ballAtOpponent serves a ball and disguises it as a player's shot, the engine clock
 * runs until it arrives, and returned() reads the outcome from the ball's last-hit flag and
 * direction. Tests of the rally itself drop the carried target first, because a return made while
 * carrying it ends the level. The later tests cover the out line, the removal of old balls and
 * match levels that lack a required piece.
 */
#include "game/modes/match/Rallex_OpponentClone.h"

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/core/Target.h"
#include "game/presentation/GoalScoredManager.h"
#include "tests/game/modes/MatchFixture.h"

using engine::Vec3;
using match_testing::MatchLevel;
using RallexAsset::Rallex_OpponentClone;
using State = Tolvan::ZovoDade::GameManager::GameState;

namespace {

// A served ball of the player's, carried into the opponent's reach `gap` to its side.
engine::Ref<engine::Transform> ballAtOpponent(MatchLevel& m, float gap) {
    // Serve leaves the ball kinematic, so it has to be released below before a velocity can carry
    // it.
    m.manager().Serve();
    engine::Ref<engine::Transform> ball = m.player().ball;
    // Marks the ball as the player's shot; returned() takes the flag's change to false as the sign
    // of a return.
    m.script(*ball).playerHit = true;
    m.body(*ball).setKinematic(false);
    const Vec3 at = m.opponent().transform().position();
    ball->setPosition(at + Vec3(gap, 1.2f, -2));
    // At 6 units a second the 2 units to the opponent's z take about 0.33 s, which is why callers
    // wait 0.4 s or more.
    m.body(*ball).setVelocity(Vec3(0, 0, 6));
    return ball;
}
// A ball that passed may be gone already, out beyond the far line.
bool returned(MatchLevel& m, const engine::Ref<engine::Transform>& ball) {
    // The reference is tested first, since reading the script or body of a destroyed ball would
    // dereference null.
    return ball && !m.script(*ball).playerHit && m.body(*ball).velocity().z < 0;
}

}  // namespace

TEST(Rallex_OpponentCloneTest, ABallWithinReachIsReturnedAndOneJustBeyondPasses) {
    struct Case {
        float gap;
        bool back;
    };
    // The reach is 1.3 to either side: 1.3 is still played, 1.31 is not. Each case builds its own
    // level, so no earlier return can hold the opponent back.
    for (const Case c : {Case{1.3f, true}, Case{-1.29f, true}, Case{1.31f, false}, Case{0, true}}) {
        MatchLevel m;
        m.dropTarget();
        auto ball = ballAtOpponent(m, c.gap);
        m.t.seconds(0.5f);
        EXPECT_EQ(returned(m, ball), c.back) << "gap " << c.gap;
    }
}

// The first ball comes back at about 0.33 s. The second arrives near 0.73 s, inside the one-second
// pause, and the third near 1.63 s, after it.
TEST(Rallex_OpponentCloneTest, ABallWithinASecondOfTheLastReturnIsLetThrough) {
    MatchLevel m;
    m.dropTarget();
    auto first = ballAtOpponent(m, 0);
    m.t.seconds(0.4f);
    ASSERT_TRUE(returned(m, first));
    auto second = ballAtOpponent(m, 0);
    m.t.seconds(0.4f);
    EXPECT_FALSE(returned(m, second));
    m.t.seconds(0.5f);
    auto third = ballAtOpponent(m, 0);
    m.t.seconds(0.4f);
    EXPECT_TRUE(returned(m, third)) << "a second after the return it plays again";
}

TEST(Rallex_OpponentCloneTest, AReturnWhileCarryingTheTargetWinsTheLevelTwoSecondsLater) {
    MatchLevel m;
    auto* target = m.opponent().getComponentInChildren<Target>();
    ASSERT_TRUE(target);
    m.t.log().setCapture(true);
    ballAtOpponent(m, 0.5f);
    // Stepping single frames stops on the very frame of the hit, so the two-second delay below is
    // measured from there. The limit of 60 frames ends the loop if no hit comes.
    int frames = 0;
    while (!Rallex_OpponentClone::isGameEnd() && frames < 60) m.t.frames(1), ++frames;
    ASSERT_TRUE(Rallex_OpponentClone::isGameEnd());
    EXPECT_TRUE(Rallex_OpponentClone::isPlayerWin());
    EXPECT_TRUE(target->anim->getBool("HitBool"));
    bool cheering = false;
    // One cheering stand is enough, and empty entries in the list are skipped.
    for (auto& stand : GoalScoredManager::inst()->animators) cheering = cheering || (stand && stand->getBool("GoalScored"));
    EXPECT_TRUE(cheering) << "the stands cheer the winning hit";
    EXPECT_EQ(m.manager().bonusDiamonds, 1);
    EXPECT_NE(m.t.logText().find("GameEnd win hit target 0"), std::string::npos);
    // The end flags are set at the hit but the state changes later: 1.95 s is just short of the
    // delay and 2.05 s just past it.
    m.t.seconds(1.95f);
    EXPECT_EQ(m.state(), State::Playing);
    m.t.seconds(0.1f);
    EXPECT_EQ(m.state(), State::Win);
}

TEST(Rallex_OpponentCloneTest, WithoutATargetTheRallyGoesOn) {
    MatchLevel m;
    m.dropTarget();
    auto ball = ballAtOpponent(m, 0);
    m.t.seconds(0.5f);
    EXPECT_TRUE(returned(m, ball));
    // Three seconds in all outlast the two-second win delay, so a win set off by the return would
    // show by now.
    m.t.seconds(2.5f);
    EXPECT_FALSE(Rallex_OpponentClone::isGameEnd());
    EXPECT_EQ(m.state(), State::Playing);
    EXPECT_EQ(m.manager().bonusDiamonds, 0);
}

TEST(Rallex_OpponentCloneTest, TheReturnGoesFromTheServePointToThePlayersLine) {
    MatchLevel m;
    m.dropTarget();
    auto ball = ballAtOpponent(m, 0);
    m.t.seconds(0.5f);
    ASSERT_TRUE(returned(m, ball));
    auto& p = m.player();
    EXPECT_NEAR(p.target.z, p.transform().position().z, 1e-4f) << "the player is sent to where it lands";
    // Across the court only a bound is checked: the landing point stays within the opponent's own
    // range of movement.
    EXPECT_LE(std::abs(p.target.x), m.opponent().moveRange);
}

TEST(Rallex_OpponentCloneTest, APlayersBallBeyondTheOutLineIsOutAndAnOpponentsBallNeverIs) {
    struct Case {
        bool playerLast;
        float z;
        bool out;
    };
    for (const Case c : {Case{true, 3.76f, true}, Case{true, 3.749f, false}, Case{false, 9.0f, false}, Case{false, 3.76f, false}}) {
        MatchLevel m;
        m.manager().Serve();
        auto& ball = *m.player().ball;
        auto& script = m.script(ball);
        // Setting the line here makes the cases independent of the level's value: 3.76 lies beyond
        // 3.75 and 3.749 just inside it.
        script.outLine = 3.75f;
        script.playerHit = c.playerLast;
        m.body(ball).setKinematic(false);
        ball.setPosition(Vec3(-1, 0.4f, c.z));
        // Falling at 4 units a second from 0.4, the ball lands in about 0.1 s, well within the 0.3
        // s waited.
        m.body(ball).setVelocity(Vec3(0, -4, 0));
        m.t.log().setCapture(true);
        m.t.seconds(0.3f);
        const bool gone = !m.player().ball;
        EXPECT_EQ(gone, c.out) << "z " << c.z << " player last " << c.playerLast;
        EXPECT_EQ(m.t.logText().find("Ball out") != std::string::npos, c.out) << "z " << c.z;
        EXPECT_EQ(m.t.engine.find(c.out ? "OutMark" : "BallMark") != nullptr, true) << "z " << c.z;
    }
}

TEST(Rallex_OpponentCloneTest, ABallIsRemovedFourSecondsAfterItsFirstHitEvenInFlight) {
    MatchLevel m;
    m.dropTarget();
    m.swipeUp(400);
    // Keeps a reference to this ball, because the player's own reference moves on to the next one
    // served two seconds later.
    engine::Ref<engine::Transform> ball = m.player().ball;
    m.t.seconds(3.9f);
    EXPECT_TRUE(ball);
    m.t.seconds(0.2f);
    EXPECT_FALSE(ball);
}

// The fixture's catalogue: three matches each lacking one piece, then a plain level.
TEST(Rallex_OpponentCloneTest, AMatchLevelWithoutItsPiecesSaysWhatIsMissingAndTheGameMovesOn) {
    level_testing::Levels l(1, std::filesystem::path(LOBSHOT_SOURCE_DIR) / "tests/fixtures/match");
    l.t.log().setCapture(true);
    l.store().setInt("Level", 1);
    l.load();
    l.t.frames(10);
    EXPECT_EQ(l.levelId(), 4);
    // An exact count also shows that a rejected match raises no further errors after its one
    // message.
    int errors = 0;
    for (const auto& line : l.t.log().captured())
        if (line.level == engine::LogLevel::Error) ++errors;
    EXPECT_EQ(errors, 3) << l.t.logText();
    for (const char* field : {"opponent", "ball", "colorSchemes"}) {
        const std::string want =
            std::string("levels/match_without_") + field + ".json: Match#RallexAsset.TestGameManager: '" + field + "' is missing";
        EXPECT_NE(l.t.logText().find(want), std::string::npos) << l.t.logText();
    }
}
