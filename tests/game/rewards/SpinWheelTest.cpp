/*
 * Exercises the reward wheel from the meter that opens it to the prize panel that closes it. Wins
 * fill a stored meter by a fifth each; a full meter slides the wheel in, a spin pays the segment
 * under the pointer, and the panel then offers doubling or leaving. The tests enter this chain at
 * different points, either through real wins or by calling ShowContent() and Touch() directly.
 * Slides and delays run on game time, so a check on position or visibility follows a step long
 * enough for the movement to end.
 */
#include "game/rewards/SpinWheel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/minigames/FortuneWheel.h"
#include "game/rewards/GameWinManager.h"
#include "game/rewards/SpinArrowCollider.h"
#include "game/rewards/SpinRewardedCoins.h"
#include "game/rewards/SpinTheWheelManager.h"
#include "tests/game/rewards/RewardsFixture.h"

using Prizmora::FortuneWheel;
using rewards_testing::Rewards;

namespace {

// The paths below are built from this one, so it has to be defined first: strings at this level
// are initialized in order of definition.
const std::string kWheel = "UI/RewardWheel";
const std::string kPrize = kWheel + "/Content/PrizePanel";
const std::string kLoseIt = kPrize + "/LoseItButton";

// The default of -1 keeps a key that was never stored apart from an emptied meter, which reads 0.
float stored(Rewards& r) { return r.store().getFloat("SpinFloat", -1); }
// Compares horizontal positions only, so it tells where the wheel is, not whether it is active.
bool wheelIn(Rewards& r) {
    return std::abs(r.at(kWheel + "/Content").transform().position().x - r.at(kWheel).transform().position().x) < 0.5f;
}

// Spins the shipped wheel so that it stops with the segment of the given prize under the pointer.
void spinTo(Rewards& r, const std::string& prize) {
    // The prize has to be the id of one of the wheel's items, and the wheel has to be open for its
    // button to take the press.
    auto& wheel = *r.at(kWheel + "/Content/Wheel").getComponent<FortuneWheel>();
    int index = 0;
    while (wheel.items[index].id != prize) ++index;
    const float n = static_cast<float>(wheel.items.size());
    const float rest = engine::eulerFromQuat(wheel.rotationRoot->rotation()).z;
    // Two full turns plus the middle of the segment, less the angle the wheel already stands at.
    // With 8 segments, index 2 and a rest of 90 degrees this is 720 + 112.5 - 90 = 742.5. Equal
    // limits take the chance out of the spin.
    wheel.minAngle = wheel.maxAngle = 360 * 2 + (static_cast<float>(index) + 0.5f) * 360 / n - rest;
    // The pointer's trigger reports the segment it ends over.
    SpinWheel::inst()->spinCollider->Touch(r.at(kWheel + "/Content/Wheel/Rotor/" + prize));
    r.press(kWheel + "/Content/Wheel/SpinButton");
    // Long enough for the spin to end and for the delayed button on the prize panel to appear.
    r.t.seconds(30);
}

}  // namespace

TEST(SpinWheelTest, EveryFifthWinOpensTheWheelAndEmptiesTheMeter) {
    Rewards r(0);
    for (int win = 1; win <= 5; ++win) {
        SCOPED_TRACE(win);
        r.load();
        // This flag outlives the scene, so it is cleared before each win; finding it set
        // afterwards means that this win granted the spin.
        FortuneWheel::ForOnce() = false;
        r.win();
        r.t.seconds(0.6f);
        const bool fifth = win == 5;
        // The stored meter carries over each load(): 0.2, 0.4, 0.6, 0.8, and then 0 in place of 1.
        EXPECT_FLOAT_EQ(stored(r), fifth ? 0.0f : 0.2f * static_cast<float>(win));
        EXPECT_FLOAT_EQ(SpinTheWheelManager::inst()->slider->fill(), fifth ? 0.0f : 0.2f * static_cast<float>(win));
        EXPECT_EQ(wheelIn(r), fifth);
        EXPECT_EQ(r.shown(kWheel + "/Blocker"), fifth);
        EXPECT_EQ(FortuneWheel::ForOnce(), fifth);
    }
    EXPECT_EQ(stored(r), 0.0f);
}

// Between openings the wheel waits off the screen out of play, so its sparkles, lanterns and
// triggers cost nothing; up or parked, the game's own random numbers run the same.
TEST(SpinWheelTest, TheParkedWheelIsOutOfPlayAndLeavesTheGamesDrawsAlone) {
    std::vector<int> draws;
    for (const bool open : {false, true}) {
        SCOPED_TRACE(open ? "open" : "parked");
        Rewards r(0);
        EXPECT_FALSE(r.shown(kWheel + "/Content"));
        if (open) SpinWheel::inst()->ShowContent();
        r.t.seconds(10);  // the flares pick new courses every few seconds
        EXPECT_EQ(r.shown(kWheel + "/Content"), open);
        // The next number shows how far the generator has advanced. Had an open wheel drawn even
        // one number from it, the two runs would be out of step here.
        draws.push_back(r.t.engine.random().range(0, 1 << 30));
    }
    EXPECT_EQ(draws[0], draws[1]);
}

TEST(SpinWheelTest, AWheelOpenedAgainWhileItSlidesOutStaysUp) {
    Rewards r(0);
    auto& wheel = *SpinWheel::inst();
    wheel.ShowContent();
    r.t.seconds(0.6f);
    wheel.HideContent();
    // Interrupts the slide partway. By the end of the following 0.6 seconds the first hide would
    // have finished, and its ending must not switch off the reopened wheel.
    r.t.seconds(0.2f);
    wheel.ShowContent();
    r.t.seconds(0.6f);
    EXPECT_TRUE(r.shown(kWheel + "/Content"));
    EXPECT_TRUE(wheelIn(r));
    // An undisturbed hide, for contrast, does switch the content off and park it.
    wheel.HideContent();
    r.t.seconds(0.6f);
    EXPECT_FALSE(r.shown(kWheel + "/Content"));
    EXPECT_FLOAT_EQ(r.at(kWheel + "/Content").transform().position().x, SpinWheel::kHiddenX);
}

TEST(SpinWheelTest, OverfullMeterOpensTheWheelAtTheNextWin) {
    Rewards r(0);
    // The excess is not carried over: the meter ends at exactly 0, not at 0.3 or 0.5.
    r.store().setFloat("SpinFloat", 1.3f);
    r.win();
    r.t.seconds(0.6f);
    EXPECT_TRUE(wheelIn(r));
    EXPECT_EQ(stored(r), 0.0f);
    // The meter's button does nothing while the meter is not full.
    r.store().setFloat("SpinFloat", 0.4f);
    r.load();
    r.win();
    // The win has brought the meter from 0.4 to 0.6, so this call must neither open the wheel nor
    // empty the meter.
    SpinTheWheelManager::inst()->SHowSpinWheelPanel();
    r.t.seconds(0.6f);
    EXPECT_FALSE(wheelIn(r));
    EXPECT_FLOAT_EQ(stored(r), 0.6f);
}

TEST(SpinWheelTest, PrizeIsPaidAtOnceAndDoublingPaysTwiceItMore) {
    Rewards r(0);
    r.store().setFloat("SpinFloat", 0.8f);
    r.win();
    // Kept now because the win screen's label is rewritten when the spin prize is doubled.
    const int winReward = GameWinManager::inst()->WinningRewardRange;
    r.t.seconds(0.6f);
    spinTo(r, "80");
    EXPECT_EQ(r.coins(), winReward + 80);
    EXPECT_EQ(r.store().getInt("RewardedCoinFromSpin"), 80);
    ASSERT_TRUE(r.shown(kPrize));
    EXPECT_EQ(r.text(kPrize + "/Amount/RewardedAmount"), " + 80");
    EXPECT_TRUE(r.shown(kLoseIt));  // 30 s have passed
    EXPECT_EQ(r.text(kLoseIt + "/Label"), "80 is enough!");

    r.videoReady();
    EXPECT_TRUE(r.press(kPrize + "/DoubleTheCoinsButton"));
    r.watchTheVideo();
    // The video adds twice the prize on top of the 80 already paid, so the spin brings 240 in
    // total, while both labels show just the 160.
    EXPECT_EQ(r.coins(), winReward + 80 + 160);
    EXPECT_EQ(r.text(kPrize + "/Amount/RewardedAmount"), " + 160");
    EXPECT_EQ(GameWinManager::inst()->CoinText->text, "+ 160");
    EXPECT_FALSE(r.shown(kPrize + "/DoubleTheCoinsButton"));
    EXPECT_EQ(r.text(kLoseIt + "/Label"), "Continue");

    // The panel goes at once but the wheel needs time to slide out. Leaving pays nothing further.
    EXPECT_TRUE(r.press(kLoseIt));
    EXPECT_FALSE(r.shown(kPrize));
    r.t.seconds(0.6f);
    EXPECT_FALSE(r.shown(kWheel + "/Blocker"));
    EXPECT_FLOAT_EQ(r.at(kWheel + "/Content").transform().position().x, SpinWheel::kHiddenX);
    EXPECT_EQ(r.coins(), winReward + 240);
}

TEST(SpinWheelTest, TakeThePrizeButtonComesThreeSecondsAfterThePanel) {
    Rewards r(0);
    // The prize is put in place by hand, in the store and under the pointer, so the panel can be
    // opened without a spin and the delay counted from its activation.
    r.store().setInt("RewardedCoinFromSpin", 50);
    SpinWheel::inst()->ShowContent();
    SpinWheel::inst()->spinCollider->Touch(r.at(kWheel + "/Content/Wheel/Rotor/50"));
    r.at(kPrize).setActive(true);
    r.t.seconds(2.9f);
    EXPECT_FALSE(r.shown(kLoseIt));
    // Brings the total to 3.05 seconds, just past the delay.
    r.t.seconds(0.15f);
    EXPECT_TRUE(r.shown(kLoseIt));
    EXPECT_EQ(r.text(kLoseIt + "/Label"), "50 is enough!");
    EXPECT_EQ(r.text(kPrize + "/Amount/RewardedAmount"), " + 50");
}

TEST(SpinWheelTest, DoublingASegmentThatIsNoNumberPaysNothing) {
    Rewards r(40);
    auto& segment = r.at(kWheel + "/Content/Wheel/Rotor/20");
    // The prize is read from the segment's name, so a name that is not a number leaves nothing to
    // double.
    segment.setName("twenty");
    SpinWheel::inst()->spinCollider->Touch(segment);
    SpinWheel::inst()->DoubleTheCoinFromAds(2);
    EXPECT_EQ(r.coins(), 40);
    // Looks at the button's own flag because its panel was never opened, so it would not count as
    // shown in any case.
    EXPECT_TRUE(r.at(kPrize + "/DoubleTheCoinsButton").activeSelf());
}

TEST(SpinWheelTest, PointerKeepsOnlyCoinSegments) {
    Rewards r(0);
    auto& pointer = *SpinWheel::inst()->spinCollider;
    pointer.Touch(r.at(kWheel + "/Content/Wheel/Rotor/100"));
    // A later contact with something other than a coin segment must not replace the 100.
    pointer.Touch(r.at(kWheel + "/Content/Wheel/SpinButton"));
    EXPECT_EQ(pointer.RewardedCoin->name(), "100");
}

// Wherever the wheel stops, its numbers read level on screen and the arrow leaves the number it
// points at in view.
TEST(SpinWheelTest, AtRestTheNumbersReadUprightAndTheArrowHidesNone) {
    Rewards r(0);
    SpinWheel::inst()->ShowContent();
    r.t.seconds(1);
    auto& wheel = *r.at(kWheel + "/Content/Wheel").getComponent<FortuneWheel>();
    // Measured once, because the arrow hangs under the wheel and not under the rotor that carries
    // the segments.
    const engine::Rect arrow = r.at(kWheel + "/Content/Wheel/Arrow").getComponent<engine::RectTransform>()->screenRect();
    for (const auto& item : wheel.items) {
        SCOPED_TRACE(item.id);
        spinTo(r, item.id);
        for (const auto& other : wheel.items) {
            auto& label = *other.text;
            const float tilt = engine::eulerFromQuat(label.transform().rotation()).z;
            // The remainder folds the angle into -180 to 180, so a label at 359.8 degrees counts
            // as tilted by -0.2.
            EXPECT_NEAR(std::remainder(tilt, 360.0f), 0, 0.5f) << other.id << " is tilted by " << tilt;
        }
        const engine::Rect shown = item.text->getComponent<engine::RectTransform>()->screenRect();
        // Two rectangles overlap when their ranges cross on both axes; edges that merely touch do
        // not count.
        const bool overlap =
            shown.min.x < arrow.max().x && arrow.min.x < shown.max().x && shown.min.y < arrow.max().y && arrow.min.y < shown.max().y;
        EXPECT_FALSE(overlap) << "the arrow covers " << item.id;
        EXPECT_GT(shown.center().y, engine::Vec2(wheel.rotationRoot->position()).y) << "the prize stops at the top";
        // Closes the panel and brings the wheel back for the next prize. Whatever angle it is left
        // at, spinTo() allows for it.
        SpinWheel::inst()->LoseIt();
        SpinWheel::inst()->ShowContent();
        r.t.seconds(1);
    }
}
