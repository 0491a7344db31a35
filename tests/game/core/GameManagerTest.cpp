/*
 * Takes the game controller through winning, losing, continuing, restarting and visiting the
 * locker room, and checks the state together with what the player sees and hears. The Spine
 * fixture supplies the scene, the screens and counters for sounds and outside calls. The state
 * changes inside the call, while the win screen follows about a second and a half later, so many
 * checks step time first. Tests that depend on stored values build the fixture unloaded, fill the
 * store and then call load().
 */
#include "game/core/GameManager.h"

#include <gtest/gtest.h>

#include "engine/store/Store.h"
#include "engine/ui/Text.h"
#include "game/core/BallHolderValues.h"
#include "game/core/Consts.h"
#include "tests/game/core/SpineFixture.h"

using Tolvan::ZovoDade::GameManager;
using State = GameManager::GameState;
using spine_testing::Spine;

TEST(GameManagerTest, CupBasedLevelWithoutCupsWinsAtOnceAndShowsTheWinScreenLater) {
    for (bool cupBased : {true, false}) {
        SCOPED_TRACE(cupBased ? "cup based" : "not cup based");
        Spine s(cupBased);
        s.game().StartGame();
        s.game().CupsLeft(0);  // what the level manager does for a level without cups
        EXPECT_EQ(s.state(), cupBased ? State::Win : State::Playing);
        // 1.45 s and then 1.55 s enclose the delay of the win screen. The state was already Win
        // before the first step, so only the screen and what comes with it are late.
        s.t.seconds(1.45f);
        EXPECT_FALSE(s.winShown());
        s.t.seconds(0.1f);
        EXPECT_EQ(s.winShown(), cupBased);
        EXPECT_EQ(s.sound().isGameEnd, cupBased);
        EXPECT_EQ(s.timesHeard("win"), cupBased ? 1 : 0);
        EXPECT_EQ(s.wheelCalls, cupBased ? 1 : 0);
        EXPECT_EQ(s.crowdCalls, cupBased ? 1 : 0);
    }
}

TEST(GameManagerTest, WinWhileTheLoseScreenIsUpShowsNothingButStillStopsZombies) {
    for (bool zombie : {false, true}) {
        SCOPED_TRACE(zombie ? "zombie level" : "plain level");
        Spine s(true, zombie);
        s.game().StartGame();
        s.game().GameOver();
        EXPECT_TRUE(s.loseShown());
        EXPECT_EQ(s.timesHeard("lose"), 1);
        s.game().GameWin();
        EXPECT_EQ(s.state(), State::Win);
        // Two seconds is longer than the usual delay of the win screen, so a screen that was
        // merely late would be caught here.
        s.t.seconds(2);
        EXPECT_FALSE(s.winShown());
        EXPECT_TRUE(s.loseShown());
        EXPECT_EQ(s.timesHeard("win"), 0);
        EXPECT_EQ(s.wheelCalls, 0);
        EXPECT_EQ(s.crowdCalls, 0);
        EXPECT_EQ(s.zombieStops, zombie ? 2 : 0);  // once for each screen opening
    }
}

TEST(GameManagerTest, ALossAfterTheWinIsIgnored) {
    Spine s;
    s.game().GameWin();
    // Waits until the win screen is up, so the loss arrives with the level fully finished.
    s.t.seconds(1.6f);
    s.game().GameOver();
    EXPECT_EQ(s.state(), State::Win);
    EXPECT_TRUE(s.winShown());
    EXPECT_FALSE(s.loseShown());
    EXPECT_EQ(s.timesHeard("lose"), 0);
}

TEST(GameManagerTest, ContinuingAfterALossClosesTheLoseScreen) {
    Spine s;
    s.game().GameOver();
    s.game().BacktoGame();
    // The state and the screen are checked after both calls: the controller resumes play first,
    // then the interface is told that the game has returned.
    s.ui().OnGameReturned();
    EXPECT_EQ(s.state(), State::Playing);
    EXPECT_FALSE(s.loseShown());
    EXPECT_FALSE(s.sound().isGameEnd);
    EXPECT_TRUE(s.t.log().contains("BacktoGame() Playing"));
}

TEST(GameManagerTest, EndScreenInterstitialComesWithTheFourthScreenThenEveryThird) {
    Spine s;
    // Won and lost screens share the counter, which also outlives scene loads.
    const bool lost[] = {true, false, true, false, true, false, true, true, false, false};
    // Numbers of the screens, counted from 1, at which an ad is due. Three screens pass before the
    // first and two between later ones. Screens 4 and 10 are wins and 7 is a loss, so both kinds
    // can trigger it.
    std::vector<int> due;
    for (int i = 0; i < 10; ++i) {
        const int limit = lost[i] ? GameManager::MaxNumberToSkipWithNoAds() : 2;
        if (GameManager::CountEndScreen(limit)) due.push_back(i + 1);
        // Reloads between two due screens. If the counter started over here, three more screens
        // would pass first and the next ad would come at screen 9 instead of 7.
        if (i == 4) s.load();
    }
    EXPECT_EQ(due, (std::vector<int>{4, 7, 10}));
}

TEST(GameManagerTest, TutorialIsShownOnceThenStaysHidden) {
    struct Case {
        const char* stored;  // nullptr: never stored
        bool shown;
    };
    // A value never stored shows the tutorial, and "no" hides it just as "false" does.
    for (const Case c : {Case{nullptr, true}, Case{"true", true}, Case{"", true}, Case{"false", false}, Case{"no", false}}) {
        SCOPED_TRACE(c.stored ? c.stored : "<absent>");
        // The last argument keeps the scene from loading yet, because the stored value has to be
        // in place first.
        Spine s(true, false, false);
        auto& store = s.t.engine.store();
        if (c.stored) store.setString("FirstTimeShowToturial", c.stored);
        s.load();
        EXPECT_EQ(s.game().ShowToturial->activeSelf(), c.shown);
        // Showing the tutorial writes "false", which is what hides it on the second load. A hidden
        // one leaves the store alone, so "no" stays "no". The null case is always shown, so
        // c.stored is not null when it is used here.
        EXPECT_EQ(store.getString("FirstTimeShowToturial"), c.shown ? "false" : c.stored);
        s.load();
        EXPECT_FALSE(s.game().ShowToturial->activeSelf());
    }
}

TEST(GameManagerTest, CoinsAreAddedToThePurseAndShown) {
    Spine s(true, false, false);
    auto& store = s.t.engine.store();
    store.setInt(Consts::AvilableCoins, 40);
    store.setInt("CollectedBalls", 3);
    s.load();
    // Loading fills this text from the store, while the later additions are checked on the
    // separate CoinText: 40 + 1 + 1 = 42.
    EXPECT_EQ(s.game().CoinScoreCounterText->text, "40");
    EXPECT_EQ(s.game().CollectedBalls, 3);
    s.game().ChangeAddCoinText(1);
    s.game().ChangeAddCoinText(1);
    EXPECT_EQ(store.getInt(Consts::AvilableCoins), 42);
    EXPECT_EQ(s.game().CoinText->text, "42");
}

TEST(GameManagerTest, LockerRoomOpensAfterHalfASecondAndClosesAgain) {
    Spine s;
    int toLocker = 0;
    GameManager::toLockerSceneHook() = [&] { ++toLocker; };
    s.t.engine.store().setString("IsLockerSceneReady", "true");
    auto& scenes = s.t.engine.scenes();
    // The argument tells whether the game's own objects are to be visible: false hides them and
    // opens the locker room, true brings them back and closes it.
    s.ui().startRoutine(s.game().SetObjectsStatusInLockerScene(false));
    s.t.seconds(0.4f);
    EXPECT_FALSE(scenes.isLoaded("LockerScene"));
    s.t.seconds(0.2f);
    EXPECT_TRUE(scenes.isLoaded("LockerScene"));
    // The locker room is loaded next to the game scene, which stays the active one, so its objects
    // are still there to be switched on again.
    EXPECT_EQ(scenes.activeScene().name, "Game");
    EXPECT_EQ(toLocker, 1);
    EXPECT_TRUE(BallHolderValues::IsInLockerScene());
    EXPECT_FALSE(s.game().UI->activeSelf());
    EXPECT_FALSE(s.game().Main->activeSelf());

    s.game().startRoutine(s.game().SetObjectsStatusInLockerScene(true));
    s.t.seconds(0.6f);
    EXPECT_FALSE(scenes.isLoaded("LockerScene"));
    EXPECT_FALSE(BallHolderValues::IsInLockerScene());
    // Leaving resets the flag that was stored as "true" above.
    EXPECT_EQ(s.t.engine.store().getString("IsLockerSceneReady"), "false");
    EXPECT_TRUE(s.game().UI->activeSelf());
    EXPECT_TRUE(s.game().Main->activeSelf());
    EXPECT_EQ(s.t.log().count(engine::LogLevel::Info, "SetObjectsStatusInLockerScene 7"), 2);
}

TEST(GameManagerTest, RestartWithoutTheAdServiceStillReloadsAndLogsTheAdError) {
    Spine s;
    // The reference turns false once its object is destroyed, so together with a new Instance() it
    // proves that the scene was really reloaded.
    engine::Ref<GameManager> before = &s.game();
    s.game().RestartGameButton();
    s.t.frames(2);
    EXPECT_FALSE(before);
    EXPECT_TRUE(GameManager::Instance());
    EXPECT_EQ(s.t.log().count(engine::LogLevel::Error, "Google ads "), 1);
}

TEST(GameManagerTest, SecondControllerRemovesItselfAndKeepsTheFirstRegistered) {
    Spine s;
    engine::Ref<GameManager> first = &s.game();
    auto& other = s.t.engine.createObject("SecondController");
    other.addComponent<GameManager>();
    // The surplus controller is gone after one frame. Its object remains and has lost just the
    // component, so it can still be queried below.
    s.t.frames(1);
    EXPECT_EQ(GameManager::Instance(), first);
    EXPECT_EQ(other.getComponent<GameManager>(), nullptr);
}
