/*
 * Checks the match manager's bookkeeping: points, the reset after each point, whose serve is next,
 * the record of a decided match, bonus pay-outs and the settings switches. Tests call its scoring
 * methods directly, where FireBall gives the player a point and Out gives one to the opponent,
 * then let the clock run through the reset. That reset is a chain of timed steps lasting 3.67 s,
 * and many waits here are sums of those steps. Points made while it runs count but start no second
 * chain, so tests that need a new reset wait for the old one to end.
 */
#include "game/modes/match/TestGameManager.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/MeshRenderer.h"
#include "game/modes/match/MatchInfo.h"
#include "game/modes/match/PowerupBallSpawner.h"
#include "tests/game/modes/MatchFixture.h"

using match_testing::MatchLevel;

namespace {

// Plain pointers to sources that belong to the level, good only while that level stays loaded.
struct Cues {
    engine::AudioSource *score, *lose, *matchPoint;
};
Cues cues(MatchLevel& m) {
    auto& g = m.manager();
    return {g.scorePointAudio.get(), g.losePointAudio.get(), g.matchPointAudio.get()};
}
// Searches the whole engine and not just the level, because a record stays when the level is
// replaced.
std::vector<MatchInfo*> records(MatchLevel& m) { return m.t.engine.findObjectsOfType<MatchInfo>(); }

}  // namespace

TEST(TestGameManagerTest, ServeLeavesTheNewBallFrozenAndUnseenAtTheSpawnPoint) {
    MatchLevel m;
    auto& g = m.manager();
    EXPECT_TRUE(m.player().showBar) << "the first press serves";
    m.t.log().setCapture(true);
    g.Serve();
    g.Serve();
    EXPECT_EQ(g.BallsInstantiatedCounter, 2);
    EXPECT_NE(m.t.logText().find("BallsInstantiatedCounter2"), std::string::npos);
    engine::Transform& ball = *m.player().ball;
    // One serve has to update the player, the opponent and the manager's script reference
    // together; otherwise they would act on different balls.
    EXPECT_EQ(m.opponent().ball.get(), &ball);
    EXPECT_EQ(g.ballScript.get(), &m.script(ball));
    // A second of physics would pull a free ball down, so an unchanged position shows that it is
    // really held.
    m.t.seconds(1);
    EXPECT_TRUE(m.body(ball).isKinematic());
    EXPECT_LT(glm::distance(ball.position(), g.spawnPos->position()), 1e-4f);
    for (auto* mesh : ball.gameObject().getComponentsInChildren<engine::MeshRenderer>()) EXPECT_FALSE(mesh->enabled());
}

TEST(TestGameManagerTest, WhoTouchedTheBallLastDecidesTheCourtsPoint) {
    struct Case {
        bool net, playerLast, won;
    };
    // Without the net the last to touch the ball wins the point; with the net that side loses it.
    // So a player's ball scores 1-0 in the first case and 0-1 in the third.
    for (const Case c : {Case{false, true, true}, Case{false, false, false}, Case{true, true, false}, Case{true, false, true}}) {
        MatchLevel m;
        auto& g = m.manager();
        g.Serve();
        g.ballScript->playerHit = c.playerLast;
        g.CourtTriggered(c.net);
        EXPECT_EQ(g.playerPoints, c.won ? 1 : 0) << "net " << c.net << ", player last " << c.playerLast;
        EXPECT_EQ(g.opponentPoints, c.won ? 0 : 1) << "net " << c.net << ", player last " << c.playerLast;
    }
}

TEST(TestGameManagerTest, APointDuringAResetIsCountedAndStartsNoSecondReset) {
    MatchLevel m;
    auto& g = m.manager();
    auto cue = cues(m);
    g.FireBall();
    m.t.frames(1);
    EXPECT_TRUE(g.resetting);
    m.t.seconds(0.5f);
    g.Out();
    EXPECT_EQ(g.playerPoints, 1);
    EXPECT_EQ(g.opponentPoints, 1);
    // One reset: one cue, for the first point, and the reset ends 3.67 s after it began.
    m.t.seconds(1.0f);
    EXPECT_TRUE(cue.score->isPlaying());
    EXPECT_FALSE(cue.lose->isPlaying());
    m.t.seconds(2.0f);
    // About 3.5 s have passed, short of 3.67; the next 0.3 s go past it. A second reset begun by
    // Out at 0.5 s would still be running then.
    EXPECT_TRUE(g.resetting);
    m.t.seconds(0.3f);
    EXPECT_FALSE(g.resetting);
    EXPECT_FALSE(cue.lose->isPlaying());
}

TEST(TestGameManagerTest, TheMatchPointCuePlaysAtTwoAndAThirdPointRecordsTheMatchWithoutEndingIt) {
    for (const bool playerWins : {true, false}) {
        MatchLevel m;
        auto& g = m.manager();
        auto cue = cues(m);
        // Runs the same score from either side, so the cue and the record are tested for a win and
        // for a loss.
        auto decide = [&] { playerWins ? g.FireBall() : g.Out(); };
        decide();
        // Outlasts the 3.67 s reset, so that the next point starts a reset of its own.
        m.t.seconds(5.5f);
        EXPECT_FALSE(cue.matchPoint->isPlaying()) << "1-0 is no match point";
        decide();
        // Decided 0.75 + 0.5 + 1/6 + 0.25 s after the point; the cue 0.5 s later.
        m.t.seconds(2.1f);
        // The steps add up to 1.67 s and the cue follows at 2.17 s, between the checks at 2.1 s
        // and 2.3 s.
        EXPECT_FALSE(cue.matchPoint->isPlaying());
        m.t.seconds(0.2f);
        EXPECT_TRUE(cue.matchPoint->isPlaying());
        m.t.seconds(5);
        EXPECT_TRUE(records(m).empty());
        const int served = g.BallsInstantiatedCounter;
        decide();
        // The match is decided 1.67 s after the point, so its record exists by 2 s.
        m.t.seconds(2.0f);
        ASSERT_EQ(records(m).size(), 1u);
        const MatchInfo& info = *records(m).front();
        EXPECT_EQ(info.won, playerWins);
        EXPECT_EQ(info.scoreText, playerWins ? "3 - 0" : "0 - 3");
        EXPECT_EQ(g.BallsInstantiatedCounter, served + 1) << "serving goes on";
        // The record outlives the level.
        m.load();
        EXPECT_EQ(records(m).size(), 1u);
    }
}

TEST(TestGameManagerTest, ServesAlternateUnlessThePlayerServesOnly) {
    for (const bool playerOnly : {false, true}) {
        MatchLevel m;
        auto& g = m.manager();
        g.playerServeOnly = playerOnly;
        std::vector<std::string> serves;
        for (int point = 0; point < 3; ++point) {
            // Cleared each round, so that a bar seen after the wait was put up by this point's
            // reset and not left from an earlier one.
            m.player().showBar = false;
            const int before = g.BallsInstantiatedCounter;
            g.Out();
            // An opponent's serve comes 3.5 + 3.28 = 6.78 s after the point, so 8 s cover either
            // side's serve.
            m.t.seconds(8);
            // The opponent serves a new ball from its side; the player is given the serve.
            serves.push_back(m.player().showBar ? "player" : g.BallsInstantiatedCounter > before ? "opponent" : "none");
        }
        // The level opens with the player's serve, so when serves alternate the first one after a
        // point is the opponent's.
        const std::vector<std::string> want = playerOnly ? std::vector<std::string>{"player", "player", "player"}
                                                         : std::vector<std::string>{"opponent", "player", "opponent"};
        EXPECT_EQ(serves, want) << "player only " << playerOnly;
    }
}

TEST(TestGameManagerTest, TheOpponentsServeComesFromItsSpawnPointTowardsThePlayer) {
    MatchLevel m;
    auto& g = m.manager();
    g.Out();
    m.t.seconds(5);  // the reset reaches the next serve 3.5 s in; the opponent serves 3.28 s after that
    // The serve is due at 6.78 s: none has come at 5 s, and one has at 6.9 s.
    EXPECT_EQ(g.BallsInstantiatedCounter, 0);
    m.t.seconds(1.9f);
    ASSERT_EQ(g.BallsInstantiatedCounter, 1);
    auto& ball = *m.player().ball;
    EXPECT_FALSE(m.body(ball).isKinematic());
    EXPECT_LT(m.body(ball).velocity().z, 0) << "towards the player";
    EXPECT_FALSE(m.script(ball).playerHit);
}

TEST(TestGameManagerTest, ABonusLevelPaysItsDiamondsOnceAndAsksForOneMoreTargetNextTime) {
    MatchLevel m(34);
    ASSERT_TRUE(m.manager().bonus);
    // The ceiling limits how far the stored bonus can rise; at 6 there is room for both steps
    // tested here.
    m.manager().maxBonusTargets = 6;
    auto& store = m.store();
    auto add = [&](int times) {
        for (int i = 0; i < times; ++i) m.manager().AddBonus();
        m.t.frames(1);
    };
    // The level asks for three targets plus the stored bonus. With nothing stored, two pay nothing
    // and the third pays all three at once.
    add(2);
    EXPECT_EQ(store.getInt("Diamonds", 0), 0);
    add(1);
    EXPECT_EQ(store.getInt("Diamonds", 0), 3);
    EXPECT_EQ(store.getInt("Bonus max", 0), 1);
    // The next bonus level asks for four.
    m.loadLevel(34);
    m.t.frames(2);
    // Loading the level again brings a new manager, so the ceiling has to be set once more.
    m.manager().maxBonusTargets = 6;
    add(3);
    EXPECT_EQ(store.getInt("Diamonds", 0), 3);
    add(1);
    // The stored 1 makes the goal four, and reaching it pays 4 on top of the earlier 3.
    EXPECT_EQ(store.getInt("Diamonds", 0), 7);
    EXPECT_EQ(store.getInt("Bonus max", 0), 2);
    // A further target in that level pays for itself, not for the four again.
    add(1);
    EXPECT_EQ(store.getInt("Diamonds", 0), 8);
}

TEST(TestGameManagerTest, BonusMaxStopsRisingThreeBelowTheLevelsCeiling) {
    MatchLevel m(34);
    // A stored 3 asks for 3 + 3 = 6 targets, which is the ceiling. All six are paid, but the
    // stored value stays at 6 - 3 = 3.
    m.store().setInt("Bonus max", 3);
    m.manager().maxBonusTargets = 6;
    for (int i = 0; i < 6; ++i) m.manager().AddBonus();
    m.t.frames(1);
    EXPECT_EQ(m.store().getInt("Bonus max", 0), 3);
    EXPECT_EQ(m.store().getInt("Diamonds", 0), 6);
}

TEST(TestGameManagerTest, AChanceOfOneSpawnsAPowerUpAtEveryResetUnlessOneIsStillOut) {
    MatchLevel m;
    auto& spawner = m.level().addComponent<RallexAsset::PowerupBallSpawner>();
    spawner.powerup = engine::Prefab{"templates/match/ball_mark.json"};
    // A chance of 1 takes the luck out of the spawn; only the position within the range is left
    // open, hence the bound checked below.
    spawner.chance = 1;
    spawner.range = 0.5f;
    m.manager().Out();
    // Six seconds outlast the reset, so each call to Out starts a new one and with it a new chance
    // to spawn.
    m.t.seconds(6);
    ASSERT_TRUE(spawner.ball);
    engine::GameObject* first = spawner.ball.get();
    EXPECT_LE(std::abs(first->transform().position().x - spawner.transform().position().x), 0.5f + 1e-4f);
    m.manager().Out();
    m.t.seconds(6);
    EXPECT_EQ(spawner.ball.get(), first) << "one out at a time";
    // Destroying the object empties the spawner's reference, which lets the next reset spawn
    // again.
    m.t.engine.destroy(*first);
    m.t.frames(1);
    m.manager().Out();
    m.t.seconds(6);
    EXPECT_TRUE(spawner.ball);
}

TEST(TestGameManagerTest, SoundAndVibrationSwitchesToggleTheirKeys) {
    MatchLevel m;
    auto& g = m.manager();
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1);
    // True flips the setting and does not mean sound on: the first call mutes and stores 1, and
    // the later one brings the sound back.
    g.SetAudio(true);
    EXPECT_EQ(m.store().getInt("Audio", 0), 1);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0);
    // False leaves things as they are, so the volume stays at 0.
    g.SetAudio(false);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0);
    g.SetAudio(true);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1);
    // Works like the sound switch: a stored 1 means vibration is off, and a second call turns it
    // on again.
    g.SetHaptic(true);
    EXPECT_FALSE(g.useHapticFeedback);
    EXPECT_EQ(m.store().getInt("Haptic", 0), 1);
    g.SetHaptic(true);
    EXPECT_TRUE(g.useHapticFeedback);
    // Home has to put the clock back to normal speed, or a slowed match would slow whatever comes
    // after it.
    m.t.engine.clock().timeScale = 0.3f;
    g.Home();
    EXPECT_FLOAT_EQ(m.t.engine.clock().timeScale, 1);
}

TEST(TestGameManagerTest, TheCourtTakesAColourSchemeOfTheLevel) {
    MatchLevel m;
    auto& g = m.manager();
    // Any scheme of the level will do, but court, floor and stadium must all match the same one; a
    // mixture of two schemes fails.
    bool found = false;
    for (const auto& s : g.colorSchemes)
        found = found || (g.court->color == s.court && g.floor->color == s.floor && g.stadium->color == s.background);
    EXPECT_TRUE(found);
}
