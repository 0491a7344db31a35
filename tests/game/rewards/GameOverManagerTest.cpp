/*
 * Drives the lose screen through the Rewards fixture: purse, level counter, balls and hits are set
 * up before lose(), then buttons are pressed and the purse, panels and game state read back. A
 * target hit before the loss decides which of two offer panels shows, and a counter that outlives
 * the single screen helps to choose what the no-progress panel offers. A continue, paid in coins
 * or by video, hands out balls, closes the screen and returns the game to Playing.
 */
#include "game/rewards/GameOverManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/rewards/ToastMessage.h"
#include "tests/game/rewards/RewardsFixture.h"

using rewards_testing::Rewards;
using State = Tolvan::ZovoDade::GameManager::GameState;

namespace {

const char* kPanel = "UI/GameOverUI/Panel";
// These strings build on the ones above them, and globals in one file initialise from top to
// bottom, so the order must stay.
const std::string kNoProgress = std::string(kPanel) + "/NoProgressPanel";
const std::string kGet50 = kNoProgress + "/Get50CoinsByAds";
const std::string kContinueWithAds = kNoProgress + "/ContinueButtonWithAds";
const std::string kByCoins = std::string(kPanel) + "/ContinueByCoins";
const std::string kReplay = std::string(kPanel) + "/ReplayButton";

// Out of balls, as when the lose screen opens: none left and none in hand.
void runOutOfBalls(Rewards& r) {
    r.balls().ballCounter = 0;
    // The ball in hand goes too, because ballsAfterContinue adds it to the count and a leftover
    // would pass for a granted one.
    r.balls().ball = nullptr;
}

// The balls a continue grants: those left to throw plus the one handed out.
int ballsAfterContinue(Rewards& r) { return r.balls().ballCounter + (r.balls().ball ? 1 : 0); }

}  // namespace

// Each block of ten levels costs 100 more: level 20 still ends the second block at 200, 21 opens
// the third at 300, and 95 lies in the tenth at 1000.
TEST(GameOverManagerTest, ContinuePriceGrowsByTenLevels) {
    struct Case {
        int level, price;
    };
    // A counter stepped back below 1 still costs the first price.
    for (const Case c : {Case{1, 100}, {10, 100}, {11, 200}, {20, 200}, {21, 300}, {95, 1000}, {0, 100}, {-4, 100}}) {
        SCOPED_TRACE(c.level);
        Rewards r(0);
        r.store().setInt("GlobalLevelCounter", c.level);
        r.lose();
        EXPECT_EQ(GameOverManager::inst()->RefillAmountForCurrentLevel, c.price);
        EXPECT_EQ(r.text(kByCoins + "/Price/Amount"), std::to_string(c.price));
    }
}

TEST(GameOverManagerTest, ContinueForCoinsTakesThePriceAndGrantsFiveBalls) {
    struct Case {
        int purse, level;
        bool continues;
        int left;
    };
    // The exact price is enough, leaving 0, while one coin short is refused and leaves the purse
    // untouched.
    for (const Case c : {Case{100, 10, true, 0}, Case{250, 11, true, 50}, Case{99, 10, false, 99}, Case{199, 11, false, 199}}) {
        SCOPED_TRACE(std::to_string(c.purse) + " coins at level " + std::to_string(c.level));
        Rewards r(c.purse);
        r.store().setInt("GlobalLevelCounter", c.level);
        runOutOfBalls(r);
        r.lose();
        EXPECT_TRUE(r.press(kByCoins));
        EXPECT_EQ(r.coins(), c.left);
        EXPECT_EQ(r.shown("UI/GameOverUI"), !c.continues);
        EXPECT_EQ(r.game().gameState(), c.continues ? State::Playing : State::GameOver);
        EXPECT_EQ(ballsAfterContinue(r), c.continues ? 5 : 0);
        if (c.continues) {
            EXPECT_EQ(r.text("UI/PlayScreen/CoinCounter/CoinLabel"), std::to_string(c.left));
        }
    }
}

TEST(GameOverManagerTest, TooFewCoinsShowsAToastThatFadesInStaysAndGoes) {
    Rewards r(10);
    r.lose();
    EXPECT_TRUE(r.press(kByCoins));
    auto* toast = r.at("UI/GameOverUI").getComponentInChildren<ToastMessage>();
    ASSERT_NE(toast, nullptr);
    engine::Ref<ToastMessage> alive(*toast);
    // This refers into the toast itself, so it must not be read after the toast is destroyed; the
    // last check uses only the Ref.
    auto& label = *toast->Toast;
    EXPECT_EQ(label.text, "You don't have enough coins!");
    EXPECT_EQ(toast->transform().position(), r.at("UI/GameOverUI").transform().position());
    // The waits add up, so changing one shifts every later check: partly faded in at 0.25 s, full
    // at 0.55 s, fading out at 3.45 s and gone by 4.6 s.
    r.t.seconds(0.25f);
    EXPECT_GT(label.color.a, 0.2f);
    EXPECT_LT(label.color.a, 0.99f);
    r.t.seconds(0.3f);
    EXPECT_FLOAT_EQ(label.color.a, 1);
    r.t.seconds(1.9f);  // 2.45 s: still held
    EXPECT_FLOAT_EQ(label.color.a, 1);
    r.t.seconds(1.0f);
    EXPECT_LT(label.color.a, 0.99f);
    r.t.seconds(0.95f);  // 4.4 s
    EXPECT_TRUE(alive);
    r.t.seconds(0.2f);
    EXPECT_FALSE(alive);
}

// Losses with progress count as well: in "..C" the third loss is the first without progress, yet
// it already offers the video. In "cc.C" that offer waits for the fourth loss, and in "ccCcC"
// fifty coins come once more before the next video.
TEST(GameOverManagerTest, OfferCounterCountsEveryLoseScreenOfTheRun) {
    // '.' a loss with progress, 'c' one that offers fifty coins, 'C' one that offers continuing for a video.
    for (const std::string run : {"ccCcC", "..C", ".cC", "cc.C"}) {
        SCOPED_TRACE(run);
        Rewards r(0);
        // The counter outlives the fixture, so without this reset a run would start from the
        // losses of the one before.
        GameOverManager::LoseScreenAppearsCounter() = 0;
        for (char expected : run) {
            r.load();
            if (expected == '.') r.hitATarget();
            r.lose();
            EXPECT_EQ(r.shown(kNoProgress), expected != '.');
            EXPECT_EQ(r.shown(std::string(kPanel) + "/WithProgressPanel"), expected == '.');
            EXPECT_EQ(r.shown(kGet50), expected == 'c');
            EXPECT_EQ(r.shown(kContinueWithAds), expected == 'C');
        }
    }
}

TEST(GameOverManagerTest, SecondLossInTheSameLevelShowsOnlyTheOfferThatFits) {
    Rewards r(0);
    r.lose();  // no target hit yet
    // Play resumes here without a load, so the panel shown for the first loss has to be put away
    // by the second.
    r.ui().OnGameReturned();
    r.game().BacktoGame();
    r.hitATarget();
    r.lose();
    EXPECT_FALSE(r.shown(kNoProgress));
    EXPECT_TRUE(r.shown(std::string(kPanel) + "/WithProgressPanel"));
}

TEST(GameOverManagerTest, ReplayButtonComesAfterTwoSecondsExceptInBonusLevels) {
    for (bool bonus : {false, true}) {
        SCOPED_TRACE(bonus ? "bonus level" : "plain level");
        Rewards r(0);
        r.load(bonus);
        r.lose();
        r.t.seconds(1.9f);
        EXPECT_FALSE(r.shown(kReplay));
        r.t.seconds(0.2f);
        EXPECT_EQ(r.shown(kReplay), !bonus);
    }
}

TEST(GameOverManagerTest, WingedBallStillOnOfferIsRemovedOnLoss) {
    Rewards r(0);
    auto& winged = r.t.engine.createObject("WingedBall");
    winged.setTag("WingedBall");
    engine::Ref<engine::GameObject> ref(winged);
    r.lose();
    r.t.frames(1);
    EXPECT_FALSE(ref);
}

TEST(GameOverManagerTest, VideoOffersPayTheirRewards) {
    Rewards r(30);
    r.lose();
    ASSERT_TRUE(r.shown(kGet50));
    r.videoReady();
    EXPECT_TRUE(r.press(kGet50));
    r.watchTheVideo();
    EXPECT_EQ(r.coins(), 80);
    EXPECT_EQ(r.text("UI/PlayScreen/CoinCounter/CoinLabel"), "80");
    EXPECT_FALSE(r.shown(kGet50));
    EXPECT_TRUE(r.t.log().contains("GetCoinsByAds"));

    // Continuing for a video grants two balls and closes the screen.
    r.load();
    // Done after load(), so that balls belonging to the fresh level are not counted among the two
    // granted.
    runOutOfBalls(r);
    r.hitATarget();
    r.lose();
    r.videoReady();
    EXPECT_TRUE(r.press(std::string(kPanel) + "/WithProgressPanel/ContinueWithVideo"));
    r.watchTheVideo();
    EXPECT_FALSE(r.shown("UI/GameOverUI"));
    EXPECT_EQ(r.game().gameState(), State::Playing);
    EXPECT_EQ(ballsAfterContinue(r), 2);
    EXPECT_EQ(r.coins(), 80);
}
