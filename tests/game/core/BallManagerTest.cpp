/*
 * Plays loaded levels in a test engine and checks how balls are handed out, counted, coloured and
 * shown, and when running out ends the game. A level starts with one ball at the launch spot and
 * the rest of its supply in ballCounter; a throw clears that ball's isReady, and SpawnBall then
 * takes the next from the supply. A request made with the supply at zero starts a three-second
 * wait that ends in a loss unless the level is won or balls are added. Other tests cover the
 * bounce sound, the rewarded video behind the winged ball, and a row of slot icons that needs no
 * level.
 */
#include "game/core/BallManager.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/input/PointerEvent.h"
#include "engine/physics/Collision.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "game/core/AvilableBallsManager.h"
#include "game/core/BallHolderValues.h"
#include "game/core/BasketManager.h"
#include "game/core/BonusBalls.h"
#include "game/core/SetUpLoadedLevel.h"
#include "game/core/Tags.h"
#include "game/presentation/SoundManager.h"
#include "game/services/AdsManager.h"
#include "tests/game/core/LevelFixture.h"
#include "tests/support/ScriptedAds.h"

using level_testing::Levels;
using State = Tolvan::ZovoDade::GameManager::GameState;

namespace {
// Marks the ball at the launch spot thrown, as the launch controller does, and asks for the next.
void throwAndSpawn(Levels& l) {
    // The handle can be empty once a ball has been destroyed. Without clearing isReady, SpawnBall
    // would keep the ball that is there and hand out nothing.
    if (auto ball = l.balls().ball)
        if (auto* h = ball->getComponent<BallHolderValues>()) h->isReady = false;
    l.balls().SpawnBall();
    // A destroyed object is gone only after a frame, so this lets pending removals finish before a
    // test counts or reads anything.
    l.t.frames(1);
}
int displayBalls(Levels& l) { return l.object("Main/Rack").transform().childCount(); }
}  // namespace

TEST(BallManagerTest, ThreeBallsAllowFourLaunchesAndTheFifthRequestEndsTheLevelThreeSecondsLater) {
    Levels l;
    l.loadLevel(1);  // three balls
    // Loading the level has already handed out the first ball, so it goes in the list before the
    // loop adds three more.
    std::vector<engine::GameObject*> handedOut{l.balls().ball.get()};
    for (int i = 0; i < 3; ++i) {
        throwAndSpawn(l);
        handedOut.push_back(l.balls().ball.get());
    }
    // The set drops repeats, so a size of 4 proves that each request gave a different ball: one at
    // the spot plus three from the supply.
    EXPECT_EQ(std::set<engine::GameObject*>(handedOut.begin(), handedOut.end()).size(), 4u);
    EXPECT_EQ(l.balls().ballCounter, 0);

    throwAndSpawn(l);  // nothing left: the end check is due; the thrown balls still lie about
    // The dry request leaves the handle on the last thrown ball instead of clearing it.
    EXPECT_EQ(l.balls().ball.get(), handedOut.back());
    EXPECT_EQ(l.text("UI/BallCounter"), "0");
    // The two waits bracket the limit: still playing after about 2.9 s, lost after about 3.1 s.
    l.t.seconds(2.9f);
    EXPECT_EQ(l.state(), State::Playing);
    l.t.seconds(0.2f);
    EXPECT_EQ(l.state(), State::GameOver);
    EXPECT_TRUE(l.loseShown());
}

TEST(BallManagerTest, AWinOrMoreBallsWithinTheThreeSecondsSaveTheLevel) {
    enum class Then { nothing, win, lateWin, moreBalls };
    for (auto then : {Then::nothing, Then::win, Then::lateWin, Then::moreBalls}) {
        SCOPED_TRACE(static_cast<int>(then));
        Levels l;
        l.loadLevel(2);  // two balls
        // Two balls in the supply and one at the spot make three throws, so the third request
        // finds nothing and starts the wait.
        for (int i = 0; i < 3; ++i) throwAndSpawn(l);
        l.t.seconds(1);
        if (then == Then::win) l.game().GameWin();
        if (then == Then::moreBalls) l.balls().AddBalls(2);
        // A late bounce into the last cup: won, its screen not up yet when the supply looks.
        l.t.seconds(1.9f);
        if (then == Then::lateWin) l.game().GameWin();
        // About 2.9 s have gone by at this point, so this wait carries every case well past the
        // three-second check, to about 4.9 s.
        l.t.seconds(2.0f);
        const bool won = then == Then::win || then == Then::lateWin;
        EXPECT_EQ(l.loseShown(), then == Then::nothing);
        EXPECT_EQ(l.winShown(), won);
        // Added balls leave the game in Playing, with neither screen shown.
        EXPECT_EQ(l.state(), won ? State::Win : then == Then::nothing ? State::GameOver : State::Playing);
    }
}

TEST(BallManagerTest, ReadyBallAtTheSpotIsKeptAndOnlyLogged) {
    Levels l;
    l.loadLevel(1);
    auto* first = l.balls().ball.get();
    // The ball at the spot has not been thrown, so this request must neither replace it nor use up
    // the supply.
    l.balls().SpawnBall();
    EXPECT_EQ(l.balls().ball.get(), first);
    EXPECT_EQ(l.balls().ballCounter, 3);
    EXPECT_TRUE(l.t.log().contains("9-- 3"));
}

TEST(BallManagerTest, LabelShowsTheThrowsThePlayerHas) {
    for (const int id : {1, 2, 4}) {
        SCOPED_TRACE(id);
        Levels l;
        l.loadLevel(id);
        const int balls = l.balls().ballCounter;
        // N balls in the supply and the one at the spot: N + 1 throws, counted down to none.
        for (int left = balls + 1; left > 0; --left) {
            EXPECT_EQ(l.text("UI/BallCounter"), std::to_string(left));
            // The last pass, with left at 1, asks with an empty supply; no new ball comes, so the
            // label drops to 0.
            throwAndSpawn(l);
        }
        EXPECT_EQ(l.text("UI/BallCounter"), "0");
        // More balls after a loss: the spot is empty, so each of them is one throw.
        l.balls().AddBalls(3);
        l.balls().UpdateBallCounter();
        EXPECT_EQ(l.text("UI/BallCounter"), "3");
        // The label counts the supply plus a ready ball at the spot. This moves one from the first
        // to the second, so 3 + 0 becomes 2 + 1 and the text stays the same.
        l.balls().SpawnBall();
        EXPECT_EQ(l.text("UI/BallCounter"), "3");
        EXPECT_EQ(l.balls().ballCounter, 2);
    }
}

TEST(BallManagerTest, AtMostSevenDisplayBallsAndTheRowRefillsWhileMoreAreLeft) {
    Levels l;
    l.loadLevel(2);
    // Starting again with ten gives a supply larger than the row, which the level's own two balls
    // would not.
    l.balls().StartLevel(10);
    l.t.frames(1);
    EXPECT_EQ(displayBalls(l), 7);
    // After each launch: balls left, and balls on display.
    const int expected[][2] = {{9, 7}, {8, 7}, {7, 7}, {6, 6}, {5, 5}};
    for (auto [left, shown] : expected) {
        throwAndSpawn(l);
        EXPECT_EQ(l.balls().ballCounter, left);
        EXPECT_EQ(displayBalls(l), shown) << left << " left";
    }
}

// A continue after the last ball (two more balls, then the next one handed out) fills the row again.
TEST(BallManagerTest, TheRowShowsTheBallsAContinueGives) {
    Levels l;
    l.loadLevel(2);  // two balls
    for (int i = 0; i < 3; ++i) throwAndSpawn(l);
    // The third request found the supply empty, and no display ball remains to be mistaken for one
    // of the new ones.
    ASSERT_EQ(displayBalls(l), 0);
    l.balls().AddBalls(2);
    // The ball at the spot was thrown before the continue, so one of the two added balls is handed
    // out at once, leaving one in the supply and one in the row.
    throwAndSpawn(l);
    EXPECT_EQ(l.balls().ballCounter, 1);
    EXPECT_EQ(displayBalls(l), 1);
    throwAndSpawn(l);
    EXPECT_EQ(displayBalls(l), 0);
}

TEST(BallManagerTest, DisplayRowRunsAlongNegativeXFromTheRackFarthestFirst) {
    Levels l;
    l.loadLevel(1);
    auto& rack = *l.object("GameController/BallManager").getComponent<Tolvan::ZovoDade::BasketManager>();
    ASSERT_EQ(rack.balls.size(), 3u);
    // The last ball sits at the rack's end, x = 3, and the first lies two places further along
    // negative x, at 2.2.
    EXPECT_FLOAT_EQ(rack.balls[0]->transform().position().x, 3 - 0.8f);
    EXPECT_FLOAT_EQ(rack.balls[2]->transform().position().x, 3);
}

TEST(BallManagerTest, ScoredBallsCountUpInTheStoreAndTheLabelPops) {
    Levels l;
    // The count is stored before the level loads so that the label can start from it; 41 then
    // becomes 42, showing that scoring adds to the stored total.
    l.store().setInt("ScaredBalls", 41);
    l.loadLevel(2);
    EXPECT_EQ(l.text("UI/Scored"), "41");
    l.balls().ChangeScoreText();
    EXPECT_EQ(l.store().getInt("ScaredBalls"), 42);
    EXPECT_EQ(l.text("UI/Scored"), "42");
    auto& label = l.object("UI/Scored");
    // The pop is caught part-way, with the label enlarged, and again about 1.5 s after the score,
    // when scale and colour must be back at rest.
    l.t.seconds(0.3f);
    EXPECT_GT(label.transform().localScale().x, 1.05f);
    l.t.seconds(1.2f);
    EXPECT_NEAR(label.transform().localScale().x, 1, 1e-3f);
    EXPECT_EQ(label.getComponent<engine::Text>()->color, engine::Color::white());
}

TEST(BallManagerTest, ColouredLevelsPaintEachBallInTurnAndFollowTheBasketsThatAreDone) {
    struct Case {
        // The expected tags in hand-out order: level 7 alternates two colours, while level 8 goes
        // through three and starts again at Ball0.
        int level;
        std::vector<std::string> tags;
    } cases[] = {{7, {"Ball0", "Ball1", "Ball0", "Ball1"}}, {8, {"Ball0", "Ball1", "Ball2", "Ball0"}}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.level);
        Levels l;
        l.loadLevel(c.level);
        auto& s = *SetUpLoadedLevel::inst();
        for (int k = 0; k < s.MaxLevelInLevel; ++k) EXPECT_EQ(s.GoalBaskets[k]->tag(), "Basket" + std::to_string(k));
        for (auto& tag : c.tags) {
            EXPECT_EQ(l.balls().ball->tag(), tag);
            // The tag's last character is the colour index, so "Ball2" gives 2, which also selects
            // the material. This reads a single digit only.
            const int k = tag.back() - '0';
            EXPECT_EQ(l.balls().ball->getComponent<engine::MeshRenderer>()->sharedMaterial(), s.ColoredMaterials[k]);
            throwAndSpawn(l);
        }
    }
}

TEST(BallManagerTest, TwoColourLevelWithColourZeroDoneHandsOutOnlyColourOne) {
    Levels l;
    l.loadLevel(7);
    auto& s = *SetUpLoadedLevel::inst();
    // The ball at the spot was coloured when the level loaded, so the changes made here can only
    // show from the next one, and the loop reads the tag after each throw.
    s.firstBallIn = true;
    s.BallsUsed[0] = l.object("Main/Level/Colours2/Dummy");
    for (int i = 0; i < 3; ++i) {
        throwAndSpawn(l);
        EXPECT_EQ(l.balls().ball->tag(), "Ball1");
    }
}

TEST(BallManagerTest, TwoColourLevelWithBothBasketsFilledDestroysTheNextBallRightAfterColouringIt) {
    Levels l;
    l.loadLevel(7);
    auto& s = *SetUpLoadedLevel::inst();
    s.firstBallIn = s.secondBallIn = true;
    // This repeats the throw by hand because throwAndSpawn runs a frame, after which the ball
    // would be gone before its tag and pending state could be read.
    if (auto ball = l.balls().ball)
        if (auto* h = ball->getComponent<BallHolderValues>()) h->isReady = false;
    l.balls().SpawnBall();
    ASSERT_TRUE(l.balls().ball);
    EXPECT_EQ(l.balls().ball->tag(), "Ball1");
    EXPECT_TRUE(l.balls().ball->destroyPending());
    l.t.frames(1);
    // The handle reads as empty once the frame has removed the ball, so code that keeps it must
    // test it before use.
    EXPECT_FALSE(l.balls().ball);
}

TEST(BallManagerTest, BallIsSilentOnItsFirstTouchOfTheGroundAndBouncesAudiblyAfter) {
    Levels l;
    l.loadLevel(2);
    auto& ground = l.t.engine.createObject("Court");
    // The tag is what marks this object as the ground; the wall is left without one.
    ground.setTag(std::string(Tags::Ground));
    auto& wall = l.t.engine.createObject("Wall");
    engine::Collision hitGround;
    hitGround.gameObject = &ground;
    engine::Collision hitWall;
    hitWall.gameObject = &wall;
    auto& holder = *l.balls().ball->getComponent<BallHolderValues>();
    auto& bounce = *SoundManager::inst()->BallBouncingSound;
    // The collisions are handed straight to the holder, so the order of touches is fixed and no
    // physics step is involved. The wall in between stays silent, and the second ground touch is
    // the first to sound.
    holder.onCollisionEnter(hitGround);
    EXPECT_FALSE(bounce.isPlaying());
    holder.onCollisionEnter(hitWall);
    EXPECT_FALSE(bounce.isPlaying());
    holder.onCollisionEnter(hitGround);
    EXPECT_TRUE(bounce.isPlaying());
}

TEST(BallManagerTest, WingedBallAsksForAVideoWhoseRewardArrivesAfterTheBallIsGone) {
    Levels l;
    auto& ads = testing_support::ScriptedAds::install(l.t.engine);
    l.t.engine.createObject("Ads").addComponent<AdsManager>();
    l.t.frames(1);
    // The ads service finishes starting up before the level loads, and a rewarded video becomes
    // available only once the winged ball is there.
    ads.finishInitializing();
    l.loadLevel(1);
    for (int i = 0; i < 3; ++i) throwAndSpawn(l);  // the last ball brings the winged one
    auto* winged = l.t.engine.findWithTag(Tags::WingedBall);
    ASSERT_NE(winged, nullptr);
    ads.rewardedReady = true;
    // Pressed where the player sees it, twice: one press, one request.
    l.t.seconds(1);
    auto& eye = l.t.engine.createObject("Eye");
    // The camera is found through this tag, and Camera::main() is needed below to turn the ball's
    // position into a pixel.
    eye.setTag("MainCamera");
    eye.transform().setPosition(winged->transform().position() + engine::Vec3(0.3f, 0.2f, -6));
    eye.addComponent<engine::Camera>();
    l.t.frames(1);
    for (int i = 0; i < 2; ++i) {
        // The point is worked out again for each press, so the second still aims at the ball if it
        // has moved.
        const engine::Vec3 at = engine::Camera::main()->worldToScreenPoint(winged->transform().position());
        l.t.engine.input().pointerDown({at.x, at.y});
        l.t.frames(1);
        l.t.engine.input().pointerUp({at.x, at.y});
        l.t.frames(1);
    }
    l.t.seconds(0.75f);
    // The second press must not ask for another video. The ball has shrunk to nothing by now, and
    // its object is gone about a second later.
    EXPECT_EQ(ads.count("showRewardedAd"), 1);
    EXPECT_NEAR(winged->transform().localScale().x, 0, 1e-4f);
    l.t.seconds(1.1f);
    EXPECT_EQ(l.t.engine.findWithTag(Tags::WingedBall), nullptr);

    throwAndSpawn(l);  // the supply runs dry; the lose screen comes up
    l.t.seconds(3.1f);
    ASSERT_TRUE(l.loseShown());
    // The reward is delivered with the winged ball already destroyed and the lose screen up, so it
    // cannot depend on that object. It must hide the screen and return the game to Playing.
    testing_support::ScriptedAds::reward(ads.rewardedEvents);
    EXPECT_EQ(l.state(), State::Playing);
    EXPECT_FALSE(l.loseShown());
    EXPECT_EQ(l.balls().ballCounter, 1);  // two more, one of them handed out at once
    EXPECT_TRUE(l.t.log().contains("AddBonusBalls() UIManager.inst.gameOverUI.activeSelfTrue"));
}

TEST(BallSlotsTest, SlotIconsLightAndResetAsTheirCallsSay) {
    testing_support::TestEngine t;
    auto& row = t.engine.createObject("Slots");
    // The row stays inactive until the sprites and all four slots are filled in, so the component
    // comes into play with its fields set.
    row.setActive(false);
    auto& slots = row.addComponent<AvilableBallsManager>();
    slots.ActiveedBallSprite = "on";
    slots.DisabledBallSprite = "off";
    for (int i = 0; i < 4; ++i) {
        auto& icon = t.engine.createObject("Slot" + std::to_string(i), &row.transform());
        icon.addComponent<engine::Image>();
        slots.Balls.emplace_back(icon);
    }
    row.setActive(true);
    // Gives one digit per slot in order, 1 for the lit sprite and 0 for anything else, so a whole
    // row compares as one string.
    auto shown = [&] {
        std::string s;
        for (auto& b : slots.Balls) s += b->getComponent<engine::Image>()->sprite == "on" ? '1' : '0';
        return s;
    };
    // The argument is not the number of slots to turn off: with 1, slots 0 and 1 end lit and slots
    // 2 and 3 unlit.
    slots.DeactiveteBalls(1);
    EXPECT_EQ(shown(), "1100");
    slots.ActivateBalls(5);  // from the first unlit slot, stopping at the last
    EXPECT_EQ(shown(), "1111");
    slots.DeactivateAllBalls();
    slots.ActivateBalls(1);  // only its first call does anything
    EXPECT_EQ(shown(), "0000");
    // Numbers count from zero, so 2 lights the third slot; 9 is past the end of the row and
    // changes nothing.
    slots.ActivateBallNumber(2);
    slots.ActivateBallNumber(9);
    EXPECT_EQ(shown(), "0010");
    slots.ballsCounter = 4;  // a full row: spending one resets the whole row
    slots.DeActivateBalls();
    EXPECT_EQ(shown(), "1111");
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(t.engine.store().getInt("ActivatedBalls", -1), 0);
    // With the row reset, the next call turns off a single slot, the one at index 2.
    slots.DeActivateBalls();
    EXPECT_EQ(shown(), "1101");
}
