/*
 * Plays level ends in the shipped scene and checks what the win screen leaves behind in the coin
 * purse, the buttons, the labels and the log. Each test builds a Rewards fixture, sets up stored
 * keys or ad answers, then calls win(), which runs 1.6 seconds of game time so that the screen is
 * up when it returns. After that, time moves in explicit steps, which lets delays be checked from
 * both sides. The reward is drawn at random, so expected amounts are worked out from
 * WinningRewardRange. Win and lose screens share the interstitial pacing, so two tests use both
 * kinds of level end.
 */
#include "game/rewards/GameWinManager.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <memory>
#include <vector>

#include "engine/platform/Settings.h"
#include "game/minigames/FortuneWheel.h"
#include "game/rewards/GameOverManager.h"
#include "tests/game/rewards/RewardsFixture.h"

using rewards_testing::Rewards;

namespace {

const char* kWin = "UI/GameWinUI";
const char* kNext = "UI/GameWinUI/Panel/NextLevel";
const char* kDouble = "UI/GameWinUI/Panel/DoubleTheCoinButton";

// Notes each address and reports success without opening anything. It refers to the test's own
// vector, so the list stays readable after the platform has taken ownership of the opener, and the
// vector has to exist whenever open() may run.
struct RecordingOpener : engine::UrlOpener {
    std::vector<std::string>& opened;
    explicit RecordingOpener(std::vector<std::string>& o) : opened(o) {}
    bool open(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
};

}  // namespace

TEST(GameWinManagerTest, RewardIsTenToOneFortyInStepsOfTenAndIsPaidAtOnce) {
    Rewards r(0);
    r.win();
    auto& screen = *GameWinManager::inst();
    std::map<int, int> seen;
    // Starts from what the first win() paid, so this sum covers 701 payments while the tally
    // covers the 700 made in the loop.
    int paid = r.coins();
    for (int i = 0; i < 700; ++i) {
        const int before = r.coins();
        // Hidden first, so that OnGameWin() really opens the screen again instead of finding it
        // already up.
        r.at(kWin).setActive(false);
        r.ui().OnGameWin();  // the screen opened for one more level end
        ++seen[screen.WinningRewardRange];
        paid += screen.WinningRewardRange;
        ASSERT_EQ(r.coins() - before, screen.WinningRewardRange);
    }
    // Multiples of 10 from 10 to 140 leave room for exactly 14 values, so together these checks
    // mean that each one turned up. An even spread gives about 50 draws per value, so a missing
    // one would not be bad luck.
    EXPECT_EQ(seen.size(), 14u);
    EXPECT_EQ(seen.begin()->first, 10);
    EXPECT_EQ(seen.rbegin()->first, 140);  // 150 would need the upper bound to be drawn
    for (auto& [reward, n] : seen) EXPECT_EQ(reward % 10, 0);
    EXPECT_EQ(r.coins(), paid);
}

TEST(GameWinManagerTest, OpeningShowsTheRewardAndHoldsTheNextLevelButtonForFourSeconds) {
    Rewards r(5);
    r.win();
    auto& screen = *GameWinManager::inst();
    const int reward = screen.WinningRewardRange;
    // A purse of 5 tells adding from overwriting: a reward of 70 has to leave 75.
    EXPECT_EQ(r.coins(), 5 + reward);
    EXPECT_EQ(r.text("UI/GameWinUI/Panel/Reward/CoinText"), "+ " + std::to_string(reward));
    EXPECT_EQ(screen.NextLevelText->text, std::to_string(reward) + " is enough!");
    EXPECT_FLOAT_EQ(screen.LineImage->transform().localScale().x, 1.39672f);
    // Whatever the player does meanwhile, the button waits.
    r.videoReady();
    EXPECT_TRUE(r.press(kDouble));
    r.t.seconds(3.75f);  // the screen opened 0.1 s before win() returned
    EXPECT_FALSE(r.shown(kNext));
    // The first step stopped at 0.1 + 3.75 = 3.85 seconds, just short of four; this one reaches
    // 4.05.
    r.t.seconds(0.2f);
    EXPECT_TRUE(r.shown(kNext));
}

TEST(GameWinManagerTest, DoublingThroughAVideoPaysTheRewardOnceMore) {
    Rewards r(0);
    r.win();
    auto& screen = *GameWinManager::inst();
    const int reward = screen.WinningRewardRange;

    // No video ready: nothing visible happens and the plain reward stands.
    EXPECT_TRUE(r.press(kDouble));
    // The press itself succeeds because the button takes input, but without a video it must
    // neither pay nor withdraw the offer.
    EXPECT_EQ(r.coins(), reward);
    EXPECT_TRUE(r.shown(kDouble));

    r.videoReady();
    EXPECT_TRUE(r.press(kDouble));
    EXPECT_EQ(r.coins(), reward);  // nothing before the video has paid
    r.watchTheVideo();
    // A win of 60 has put 60 in the purse on opening and the video adds another 60. The label then
    // shows the total of 120, not the extra 60.
    EXPECT_EQ(r.coins(), 2 * reward);
    EXPECT_EQ(screen.CoinText->text, "+ " + std::to_string(2 * reward));
    EXPECT_FALSE(r.shown(kDouble));
    EXPECT_EQ(screen.NextLevelText->text, "Continue");
    EXPECT_EQ(screen.LineImage->transform().localScale(), engine::Vec3(1.1f, 1, 1));
    EXPECT_EQ(r.store().getInt(Consts::AvilableCoins), 2 * reward);
}

TEST(GameWinManagerTest, EndScreensShareTheInterstitialPacing) {
    Rewards r(0);
    // lose, win, lose, win, lose, lose, win: the 4th and the 7th screen bring an interstitial.
    const bool lost[] = {true, false, true, false, true, true, false};
    std::vector<int> shownWith;
    for (int i = 0; i < 7; ++i) {
        r.load();
        // An ad is made ready before each screen, so a missing interstitial points to the pacing.
        // The count is read after load(), so a call made while loading is not put down to the end
        // screen.
        r.ads.interstitialReady = true;
        const int before = r.ads.count("showInterstitial");
        lost[i] ? r.lose() : r.win();
        if (r.ads.count("showInterstitial") > before) shownWith.push_back(i + 1);
    }
    EXPECT_EQ(shownWith, (std::vector<int>{4, 7}));
}

TEST(GameWinManagerTest, AnEndScreenShownAgainPaysCountsAndArmsNothingTwice) {
    using Tolvan::ZovoDade::GameManager;
    for (const bool won : {true, false}) {
        SCOPED_TRACE(won ? "win" : "loss");
        Rewards r(0);
        r.store().setFloat("SpinFloat", 0.8f);  // this win fills the wheel meter
        GameOverManager::LoseScreenAppearsCounter() = 0;
        won ? r.win() : r.lose();
        auto& wheel = *r.at("UI/RewardWheel/Content/Wheel").getComponent<Prizmora::FortuneWheel>();
        // The one paid spin is used up here, so that a second one would show as extra coins. Equal
        // angle limits fix the turn, and the high speed lets it finish within the second.
        if (won) {
            wheel.minAngle = wheel.maxAngle = 400;
            wheel.rotationSpeed = 4000;
            wheel.Spin();
            r.t.seconds(1);
        }
        // Taken after the spin, so the baseline already includes any prize from the wheel.
        const int coins = r.coins(), paced = GameManager::GameOverInRaw(), losses = GameOverManager::LoseScreenAppearsCounter();
        EXPECT_GT(paced, 0);
        EXPECT_EQ(coins > 0, won);
        EXPECT_FALSE(won && Prizmora::FortuneWheel::ForOnce()) << "spun";
        // The way back from the locker room: the interface hidden and shown again, more than once.
        for (int i = 0; i < 3; ++i) {
            // Toggling the root activates the end screen below it again without a new level end,
            // which is when work done on activation could run twice.
            r.game().UI->setActive(false);
            r.t.frames(1);
            r.game().UI->setActive(true);
            r.t.frames(1);
        }
        EXPECT_EQ(r.coins(), coins);
        EXPECT_EQ(GameManager::GameOverInRaw(), paced);
        EXPECT_EQ(GameOverManager::LoseScreenAppearsCounter(), losses);
        EXPECT_FALSE(won && Prizmora::FortuneWheel::ForOnce()) << "no second paid spin";
        // Called directly, past the button, so the refusal has to come from the wheel itself.
        if (won) wheel.Spin();
        r.t.seconds(1);
        EXPECT_EQ(r.coins(), coins);
        // A new level end is paid and counted again.
        if (won) {
            r.load();
            r.win();
            EXPECT_GT(r.coins(), coins);
        } else {
            // A loss is followed by a return to the same game, whereas a win goes on through a
            // freshly loaded level.
            r.ui().OnGameReturned();
            r.game().BacktoGame();
            r.lose();
            EXPECT_EQ(GameOverManager::LoseScreenAppearsCounter(), losses + 1);
        }
        EXPECT_EQ(GameManager::GameOverInRaw(), paced + 1);
    }
}

TEST(GameWinManagerTest, MoreGamesOpensTheConfiguredStoreLinkOnly) {
    for (const std::string link : {"https://example.com/store/other-game", ""}) {
        SCOPED_TRACE(link);
        Rewards r(0);
        std::vector<std::string> opened;
        r.t.engine.platform().opener = std::make_unique<RecordingOpener>(opened);
        engine::Settings::current().storeLink = link;
        r.win();
        // Without a link the button is not shown at all.
        EXPECT_EQ(r.shown("UI/GameWinUI/Panel/MoreGamesButton"), !link.empty());
        // A hidden button must refuse the press too, which leaves the list of opened links empty.
        EXPECT_EQ(r.press("UI/GameWinUI/Panel/MoreGamesButton"), !link.empty());
        EXPECT_EQ(opened, link.empty() ? std::vector<std::string>{} : std::vector<std::string>{link});
    }
}

TEST(GameWinManagerTest, LockerRoomOpensOverTheWinScreenWhenAllKeysAreCollected) {
    Rewards r(0);
    int toLocker = 0;
    Tolvan::ZovoDade::GameManager::toLockerSceneHook() = [&] { ++toLocker; };
    r.store().setString("IsLockerSceneReady", "true");
    r.win();
    const int reward = GameWinManager::inst()->WinningRewardRange;
    // The win is paid before the locker room takes over, so going there does not cost the player
    // the reward.
    EXPECT_EQ(r.coins(), reward);
    EXPECT_TRUE(r.t.log().contains("game win SetObjectsStatusInLockerScene 2"));
    r.t.seconds(0.6f);
    EXPECT_EQ(toLocker, 1);
    EXPECT_TRUE(r.t.engine.scenes().isLoaded("LockerScene"));
    EXPECT_FALSE(r.game().UI->activeSelf());  // the game's interface waits under the locker room
}

TEST(GameWinManagerTest, APurseNearTheLargestIntStopsThereInsteadOfTurningNegative) {
    Rewards r(0);
    // The smallest reward is 10, so the plain sum overflows whatever is drawn: 2147483642 + 10 is
    // past 2147483647.
    r.store().setInt(Consts::AvilableCoins, std::numeric_limits<int>::max() - 5);
    r.win();
    EXPECT_EQ(r.coins(), std::numeric_limits<int>::max());
    // Showing the screen again without a new win must leave the capped purse alone as well.
    r.at(kWin).setActive(false);
    r.at(kWin).setActive(true);
    EXPECT_EQ(r.coins(), std::numeric_limits<int>::max());
}
