// The tournament court: what its manager adds to the shared rally (the score on screen, the
// crowd, confetti, the results scene), its camera, the burning ball, and a court left empty.
#include "game/modes/tournament/GameManager.h"

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Clock.h"
#include "engine/ui/Text.h"
#include "game/modes/match/MatchInfo.h"
#include "game/modes/match/Rallex_BallClone.h"
#include "game/modes/tournament/Ball.h"
#include "game/modes/tournament/CameraMovement.h"
#include "engine/physics/Rigidbody.h"
#include "game/modes/match/PowerupBallSpawner.h"
#include "game/presentation/Visitor.h"
#include "game/presentation/VisitorSpawner.h"
#include "tests/game/modes/CourtFixture.h"

using court_testing::Court;

namespace {
// Lets a test check that no match record is left over once the results scene has run.
std::vector<MatchInfo*> records(Court& c) { return c.t.engine.findObjectsOfType<MatchInfo>(true); }
}  // namespace

TEST(TournamentCourtTest, TheCourtLoadsWithItsPlayersTheStandsAndTheFirstServeWaitingForTheSwipe) {
    Court c;
    ASSERT_NE(c.managerOrNull(), nullptr) << c.t.logText();
    EXPECT_EQ(c.t.errors(), 0) << c.t.logText();
    EXPECT_TRUE(c.player().showBar);
    EXPECT_TRUE(c.manager().canvas->activeSelf());
    // The seats are filled by chance, so the test asks for somebody in the stands and not for a
    // fixed number.
    EXPECT_GT(c.manager().visitors->seated(), 0);
    // The confetti has to start hidden, or the check for a won point below could not tell a fresh
    // burst from a leftover.
    for (auto& piece : c.manager().confetti) EXPECT_FALSE(piece->activeSelf());
}

TEST(TournamentCourtTest, TheCharacterIconShowsFromTwentyDiamondsOutsideTheBonusCourt) {
    struct Case {
        const char* scene;
        int diamonds;
        bool shown;
    };
    // 19 and 20 diamonds sit on either side of the limit. The third case has enough diamonds, so
    // only the bonus court can be what hides the icon.
    for (const Case k : {Case{"Tournament", 19, false}, Case{"Tournament", 20, true}, Case{"Bonus court", 20, false}}) {
        // Starting in "Game" leaves time to store the diamonds before the court loads and reads
        // them.
        Court c(1, "Game");
        c.store().setInt("Diamonds", k.diamonds);
        c.load(k.scene);
        EXPECT_EQ(c.manager().characterAvailableIcon->activeSelf(), k.shown) << k.scene << " " << k.diamonds;
        EXPECT_EQ(c.manager().diamondsLabel->gameObject().activeSelf(), !c.manager().bonus) << k.scene;
    }
}

TEST(TournamentCourtTest, AWonPointCheersLightsTheConfettiAndWaitsForItBeforeTheScoreCue) {
    // The cue of a won point comes 3 × 0.15 s after the one of a lost point.
    auto cueAfter = [](bool won) {
        Court c;
        auto& g = c.manager();
        // FireBall scores for the player and Out for the opponent, as the two score labels checked
        // below show.
        won ? g.FireBall() : g.Out();
        auto& cue = won ? *g.scorePointAudio : *g.losePointAudio;
        // The time is taken right after the point is scored, so the won and the lost run are
        // measured from the same moment.
        const double from = c.t.engine.clock().time;
        EXPECT_TRUE(c.until([&] { return cue.isPlaying(); }, 5));
        const double after = c.t.engine.clock().time - from;
        // Read at the moment the cue starts: a won point has its confetti out by then, a lost one
        // leaves it hidden.
        EXPECT_EQ(g.confetti.front()->activeSelf(), won);
        c.t.seconds(0.2f);
        const auto* visitor = g.visitors->gameObject().getComponentInChildren<Visitor>()->anim.get();
        EXPECT_TRUE(visitor->isInState(won ? "Cheer" : "Sad")) << visitor->currentState();
        EXPECT_EQ(c.text("Court/Canvas/Score/Player"), won ? "1" : "0");
        EXPECT_EQ(c.text("Court/Canvas/Score/Opponent"), won ? "0" : "1");
        return after;
    };
    // Subtracting the two runs cancels the delay they share and leaves the confetti wait. With a
    // gap of 0.15 s the difference is 0.45 s, and anything from 0.41 to 0.49 s passes.
    EXPECT_NEAR(cueAfter(true) - cueAfter(false), 3 * RallexAsset::GameManager::kConfettiGap, 0.04);
}

// The player scores three times in a row: after one point there is no banner, after the second it
// shows, and the third decides the match.
TEST(TournamentCourtTest, MatchPointShowsTheBannerAndTheDecidingPointOpensTheResultsOnce) {
    Court c;
    auto& g = c.manager();
    auto& banner = *g.matchPoint;
    g.FireBall();
    // The wait is long enough for a banner raised wrongly by the first point to be seen, and it
    // lets that point play out before the next.
    c.t.seconds(6);
    EXPECT_FALSE(banner.isInState("Shown"));
    g.FireBall();
    EXPECT_TRUE(c.until([&] { return banner.isInState("Shown"); }, 4));
    c.t.seconds(5);
    g.FireBall();
    // A point in the hand-over (decided, the results scene not yet loaded) counts for nothing more.
    ASSERT_TRUE(c.until([&] { return g.decided(); }, 4));
    // Called between the decision and the scene change. If it still counted, the match could be
    // recorded twice or as a loss.
    g.Out();
    c.t.seconds(1);
    EXPECT_EQ(c.scene(), "Dance scene");
    ASSERT_EQ(records(c).size(), 0u) << "the results scene takes the record";
    // The default of -1 tells a key that was never written from a real count. A value of 1 means
    // the win moved the tournament on exactly once.
    EXPECT_EQ(c.store().getInt("Tournament Match Number", -1), 1);
    EXPECT_EQ(c.store().getInt("Match", -1), 1);
}

TEST(TournamentCourtTest, PausingStopsTimeOnlyOnceThePanelIsUp) {
    struct Case {
        float reopenAfter;  // seconds until the second press; 0 none
        float scale;
    };
    // A single press has stopped time half a second later. With a second press after 0.2 s, while
    // the panel is still on its way, time must run on at 1.
    for (const Case k : {Case{0, 0}, Case{0.2f, 1}}) {
        Court c;
        c.manager().Pause();
        if (k.reopenAfter > 0) {
            c.t.seconds(k.reopenAfter);
            c.manager().Pause();
        }
        c.t.seconds(0.5f);
        EXPECT_FLOAT_EQ(c.t.engine.clock().timeScale, k.scale) << k.reopenAfter;
        // In the first case the clock stands at 0 here, so Home has to set it going again or the
        // next scene would start frozen.
        c.manager().Home();
        EXPECT_FLOAT_EQ(c.t.engine.clock().timeScale, 1);
    }
}

TEST(TournamentCourtTest, TheSwitchesShowTheirLineWhileOff) {
    Court c;
    auto& g = c.manager();
    // The argument does not set the state: the call works like a press and flips the switch. This
    // one turns the sound off, and the same call after the reload turns it on again.
    g.SetAudio(true);
    g.SetHaptic(true);
    EXPECT_TRUE(g.audioLine->activeSelf());
    EXPECT_TRUE(g.vibrateLine->activeSelf());
    EXPECT_FALSE(g.useHapticFeedback);
    c.load("Tournament");
    EXPECT_TRUE(c.manager().audioLine->activeSelf()) << "kept across a reload";
    c.manager().SetAudio(true);
    EXPECT_FALSE(c.manager().audioLine->activeSelf());
}

TEST(TournamentCourtTest, ABallThatLeavesPlayWithoutAZoneCountsAgainstWhoTouchedItLast) {
    for (const bool playerLast : {true, false}) {
        Court c;
        auto& g = c.manager();
        g.Serve();
        // The flag is set by hand in place of a real hit, and the frame after it lets the court
        // run once with the ball still in play.
        g.ballScript->playerHit = playerLast;
        c.t.frames(1);
        c.t.engine.destroy(g.ballScript->gameObject());
        // Gives the destruction time to take effect and the manager time to notice that its ball
        // is gone.
        c.t.frames(2);
        // The side that touched the ball last loses the point: with playerLast true the score
        // becomes 0 to 1.
        EXPECT_EQ(g.playerPoints, playerLast ? 0 : 1) << playerLast;
        EXPECT_EQ(g.opponentPoints, playerLast ? 1 : 0) << playerLast;
    }
}

TEST(TournamentCourtTest, AShotThroughThePowerUpBurnsAndBeatsTheOpponent) {
    Court c;
    auto& g = c.manager();
    auto& spawner = *c.t.engine.findObjectOfType<RallexAsset::PowerupBallSpawner>();
    // Set before the spawn so that the power-up does not depend on the draw; its ball is used two
    // lines further on.
    spawner.chance = 1;
    spawner.RandomSpawn();
    auto& pickup = spawner.ball->transform();
    g.Serve();
    auto* ball = dynamic_cast<RallexAsset::Ball*>(g.ballScript.get());
    ASSERT_NE(ball, nullptr);
    // Marks the shot as the player's, so the point at the end goes to the player.
    ball->SetLastHit(true);
    // Let it fall through the power-up, then through the opponent.
    auto& body = *ball->getComponent<engine::Rigidbody>();
    // A kinematic body is not moved by its velocity or by gravity, so it has to be released before
    // the throw.
    body.setKinematic(false);
    // From 1.5 above and falling at 2 per second or faster, the ball reaches the power-up within
    // 0.75 s, well inside the two seconds allowed.
    ball->transform().setPosition(pickup.position() + engine::Vec3(0, 1.5f, 0));
    body.setVelocity({0, -2, 0});
    ASSERT_TRUE(c.until([&] { return ball->onFire; }, 2));
    // Placed 2 in front of the opponent and sent on at 8 per second, the ball gets there in about
    // 0.25 s.
    ball->transform().setPosition(c.opponent().transform().position() + engine::Vec3(0, 1.2f, -2));
    body.setVelocity({0, 2, 8});
    EXPECT_TRUE(c.until([&] { return g.playerPoints == 1; }, 2));
    EXPECT_EQ(g.opponentPoints, 0);
}

TEST(TournamentCourtTest, ZoomingInAndOutGivesTheCameraItsHeightBack) {
    Court c;
    auto& cam = *c.t.engine.findObjectOfType<RallexAsset::CameraMovement>();
    const float height = cam.height;
    cam.Zoom(true);
    EXPECT_FLOAT_EQ(cam.height, height * cam.zoomHeightMultiplier);
    cam.Zoom(false);
    // Zooming out must undo the multiplication, not apply it again, or the camera would drift with
    // each zoom.
    EXPECT_FLOAT_EQ(cam.height, height);
}

TEST(TournamentCourtTest, TheBonusCourtPaysItsDiamondsOnceAndGoesBackToTheStart) {
    Court c(1, "Bonus court");
    auto& g = c.manager();
    ASSERT_TRUE(g.bonus);
    // Stored after the court has loaded, so the pay-out has to add to the purse as it stands then:
    // 5 + 3 = 8.
    c.store().setInt("Diamonds", 5);
    // The third bonus starts the pay-out within the call itself, as no frame runs before the
    // checks.
    for (int i = 0; i < 3; ++i) g.AddBonus();
    EXPECT_EQ(c.text("Court/Canvas/BonusPopup"), "+3");
    EXPECT_EQ(c.store().getInt("Diamonds", 0), 8);
    EXPECT_EQ(c.store().getInt("Bonus max", 0), 1);
    // A late target and a point in the pay-out pay only what is new.
    g.AddBonus();
    // The fourth bonus adds 1 to the 8 already paid. Paying the whole run of 4 again would give
    // 12, and the lost point must add nothing.
    g.Out();
    c.t.frames(2);
    EXPECT_EQ(c.store().getInt("Diamonds", 0), 9);
    // The first scene of the build, which goes on into the game.
    c.t.seconds(3);
    EXPECT_EQ(c.scene(), "Game");
}

TEST(TournamentCourtTest, MissingPiecesLeaveAnEmptyCourtAndStageWithAWarning) {
    struct Case {
        const char* scene;
        const char* warning;
    };
    for (const Case k :
         {Case{"Tournament", "'ball' is missing; the court stays empty"}, Case{"Dance scene", "No player/opponent prefab in resources"}}) {
        // Runs on a separate resource folder instead of the Court fixture, which the other tests
        // here use for a complete court.
        testing_support::TestEngine t(1, LOBSHOT_SOURCE_DIR "/tests/fixtures/tournament");
        t.log().setCapture(true);
        t.engine.scenes().loadScene(k.scene);
        t.frames(3);
        EXPECT_NE(t.logText().find(k.warning), std::string::npos) << k.scene << ": " << t.logText();
        EXPECT_EQ(t.errors(), 0) << t.logText();
        // The results stage has no court manager, so this part applies to the tournament case.
        if (auto* court = t.engine.findObjectOfType<RallexAsset::GameManager>()) {
            // Nothing to serve or score, but the pause button still works.
            court->FireBall();
            court->Pause();
            t.seconds(1);
            EXPECT_EQ(court->playerPoints, 0);
            EXPECT_FLOAT_EQ(t.engine.clock().timeScale, 0);
        }
    }
}
