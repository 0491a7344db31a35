/*
 * Checks the coins that fly from the reward on the win screen to the coin counter. The purse is
 * paid in full as soon as the reward is given, and the flight affects only what the label shows.
 * The tests therefore follow two numbers frame by frame: the purse, which must stand still, and
 * the label, which climbs to meet it. Hiding the screen cuts a flight short without losing or
 * repeating the payment.
 */
#include "game/presentation/CoinFlight.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/ui/RectTransform.h"
#include "game/presentation/CoinCounterLabel.h"
#include "game/rewards/GameWinManager.h"
#include "tests/game/rewards/RewardsFixture.h"

using rewards_testing::Rewards;

namespace {
const char* kLabel = "UI/PlayScreen/CoinCounter/CoinLabel";
const char* kFlight = "UI/GameWinUI/CoinFlight";

int airborne(Rewards& r) {
    int n = 0;
    // Coins stay children of the flight object when they are not flying, so the active ones are
    // counted, not the children.
    for (auto* child : r.at(kFlight).transform().children()) n += child->gameObject().activeSelf();
    return n;
}

// Frames until the flight is over; every count the label showed on the way.
std::vector<int> countsUntilLanded(Rewards& r, int& purse) {
    std::vector<int> shown;
    // The limit of 120 frames ends the loop for a flight that does not finish; the check for coins
    // in the air then fails.
    for (int i = 0; i < 120; ++i) {
        r.t.frames(1);
        EXPECT_EQ(r.coins(), purse) << "the flight never moves money";
        // Read before the test for the end, so the last entry is the label on the frame the flight
        // finished.
        shown.push_back(std::stoi(r.text(kLabel)));
        if (!r.at(kFlight).getComponent<CoinFlight>()->flying()) break;
    }
    EXPECT_EQ(airborne(r), 0);
    return shown;
}

void expectCountingUpTo(const std::vector<int>& shown, int from, int to) {
    ASSERT_FALSE(shown.empty());
    EXPECT_GE(shown.front(), from);
    EXPECT_LT(shown.front(), to) << "the counter starts below the new sum";
    EXPECT_EQ(shown.back(), to);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    // At least two different sums must appear, so a label that jumps to the total in one step
    // after the start is not enough.
    EXPECT_GE(std::set<int>(shown.begin(), shown.end()).size(), 2u);
}
}  // namespace

TEST(CoinFlightTest, TheRewardIsPaidAtOnceAndTheCounterCountsUpAsTheCoinsLand) {
    Rewards r(5);
    r.t.frames(1);
    ASSERT_EQ(r.text(kLabel), "5");
    r.win();
    const int reward = GameWinManager::inst()->WinningRewardRange;
    int purse = 5 + reward;
    EXPECT_EQ(r.coins(), purse);  // paid as the screen opened, as before
    EXPECT_GT(airborne(r), 0) << "coins in the air right after the screen opened";
    // On the way, every coin is between the reward and the counter, across and up.
    r.t.seconds(0.3f);
    auto centre = [&](engine::GameObject& g) { return g.getComponent<engine::RectTransform>()->screenRect().center(); };
    const engine::Vec2 from = centre(r.at("UI/GameWinUI/Panel/Reward/CoinIcon")), to = centre(r.at("UI/PlayScreen/CoinCounter/CoinIcon"));
    // Counts the coins examined, as the loop would pass without checking anything if none were
    // active.
    int seen = 0;
    for (auto* coin : r.at(kFlight).transform().children()) {
        if (!coin->gameObject().activeSelf()) continue;
        const engine::Vec2 at = centre(coin->gameObject());
        EXPECT_GE(at.x, std::min(from.x, to.x) - 1);
        EXPECT_LE(at.x, std::max(from.x, to.x) + 1);
        EXPECT_GT(at.y, from.y);
        ++seen;
    }
    EXPECT_GT(seen, 0);
    expectCountingUpTo(countsUntilLanded(r, purse), 5, purse);

    // The doubling video pays once more and flies once more.
    r.videoReady();
    ASSERT_TRUE(r.press("UI/GameWinUI/Panel/DoubleTheCoinButton"));
    r.watchTheVideo();
    // The second flight must start from the sum already paid, not from the purse before the win.
    const int before = purse;
    purse += reward;
    EXPECT_EQ(r.coins(), purse);
    expectCountingUpTo(countsUntilLanded(r, purse), before, purse);
}

TEST(CoinFlightTest, AScreenHiddenMidFlightShowsTheSumAndFliesNothingAgainWhenShownAgain) {
    Rewards r(0);
    r.win();
    const int purse = r.coins();
    ASSERT_GT(airborne(r), 0);
    r.game().UI->setActive(false);
    r.t.frames(1);
    r.game().UI->setActive(true);
    r.t.frames(1);
    EXPECT_EQ(airborne(r), 0);
    EXPECT_EQ(r.text(kLabel), std::to_string(purse));
    // Leaves time for a late landing or payment from the broken-off flight to show itself.
    r.t.seconds(2);
    EXPECT_EQ(r.coins(), purse);
    EXPECT_EQ(r.text(kLabel), std::to_string(purse));
}
