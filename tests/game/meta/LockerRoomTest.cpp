/*
 * Opens the locker room on top of a won level and plays its turns: three lockers first, then two
 * more for each video watched, until nine are open. Prizes go to the stored coins at the press,
 * while the panel that sums them up and the leave button follow after a delay. The tests therefore
 * check coins at once and step time before they look at the panel.
 */
#include "game/meta/LockerSceneManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/meta/LockerObjectClicked.h"
#include "tests/game/rewards/RewardsFixture.h"

using rewards_testing::Rewards;

namespace {

// The stand-in level has no ball for the aim controller to hold; its lines are set aside.
int ownErrors(Rewards& r) { return r.t.errorsWithout("new controller"); }

// The eight prizes other than the fifth, in rising order because the test sorts what was drawn
// before comparing.
const std::vector<int> kScenePrizes = {10, 20, 30, 40, 60, 80, 120, 150};

// The "Game" scene after a won level with a full key holder: the room opens on top of it.
struct Room : Rewards {
    // The full holder and the ready flag must be stored before the load, so that the win that
    // follows opens the room.
    Room() : Rewards(0) {
        store().setInt("ActivatedKey", 3);
        store().setString("IsLockerSceneReady", "true");
        load();
        win();
        t.seconds(0.6f);
        // EXPECT and not ASSERT, since a constructor cannot use the return that ASSERT relies on.
        EXPECT_TRUE(t.engine.scenes().isLoaded("LockerScene"));
        t.frames(2);
        // The won level has paid by now, so this is the base that the room's prizes are added to.
        paidBeforeRoom = coins();
    }
    LockerSceneManager& room() { return *LockerSceneManager::inst(); }
    LockerObjectClicked& locker(int i) { return *room().Lockers.at(static_cast<std::size_t>(i)); }
    bool open(int i) {
        // The prizes are all above zero, so unchanged coins mean that the press was refused.
        const int before = coins();
        locker(i).OnLockerPressed();
        return coins() != before;
    }
    int prize(int i) { return room().RewardedCoins_Random.at(static_cast<std::size_t>(i)); }
    bool panelShown() { return room().RewardedBoxUI->activeSelf(); }
    std::string leaveText() { return room().Nothanks->getComponentInChildren<engine::Text>()->text; }
    void takeTheVideoTurn() {
        // Without a loaded video the button takes the press but gives no turn, as the last test
        // shows.
        videoReady();
        ASSERT_TRUE(room().TwoMoreKey->getComponent<engine::Button>()->click());
        watchTheVideo();
        t.frames(2);
    }
    int paidBeforeRoom = 0;
};

}  // namespace

TEST(LockerRoomTest, NinePrizesWithFiftyOrAHundredAtTheFifth) {
    std::set<int> fifths;
    for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        Rewards r(0);
        r.t.engine.random().seed(seed);
        r.t.engine.scenes().loadScene("LockerScene", engine::LoadSceneMode::Additive);
        r.t.frames(2);
        auto prizes = LockerSceneManager::inst()->RewardedCoins_Random;
        ASSERT_EQ(prizes.size(), 9u);
        fifths.insert(prizes[4]);
        // Removed before sorting, while index 4 still means the fifth locker; prizes is a copy, so
        // the room keeps its list.
        prizes.erase(prizes.begin() + 4);
        std::sort(prizes.begin(), prizes.end());
        EXPECT_EQ(prizes, kScenePrizes);
        EXPECT_TRUE(LockerSceneManager::inst()->RewardedCoins_StaticTyped.empty());
    }
    EXPECT_EQ(fifths, (std::set<int>{50, 100}));
}

TEST(LockerRoomTest, ThreeLockersAVideoTurnOfTwoAndNoOfferAfterTheNinth) {
    Room r;
    EXPECT_EQ(r.room().ScaredBallsText->text, std::to_string(r.paidBeforeRoom));
    int paid = 0;
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(r.open(i)) << i;  // paid at the press, before any animation
        paid += r.prize(i);
        EXPECT_EQ(r.coins(), r.paidBeforeRoom + paid);
        EXPECT_FALSE(r.open(i));  // a second press on the same locker
    }
    EXPECT_FALSE(r.open(3));  // a fourth locker in the first turn
    EXPECT_EQ(r.coins(), r.paidBeforeRoom + paid);
    r.t.seconds(2.0f);
    ASSERT_TRUE(r.panelShown());
    EXPECT_TRUE(r.locker(3).gameObject().activeSelf());  // stayed closed
    EXPECT_FALSE(r.locker(0).gameObject().activeSelf());
    EXPECT_EQ(r.room().RewardedText->text, "+ " + std::to_string(paid));
    EXPECT_TRUE(r.room().TwoMoreKey->activeSelf());
    EXPECT_FALSE(r.room().Nothanks->activeSelf());
    // The panel is up after 2 s, the leave button only by 4.1 s, so for a while the video offer
    // stands alone.
    r.t.seconds(2.1f);
    EXPECT_TRUE(r.room().Nothanks->activeSelf());
    EXPECT_EQ(r.leaveText(), "No, thanks");

    // Video turns of two lockers each, the fourth locker first, until nine are open.
    for (int turn = 0, next = 3; turn < 3; ++turn) {
        SCOPED_TRACE(turn);
        r.takeTheVideoTurn();
        EXPECT_FALSE(r.panelShown());
        // The counter next runs on across the turns: 3 and 4, then 5 and 6, then 7 and 8.
        for (int k = 0; k < 2; ++k, ++next) {
            EXPECT_TRUE(r.open(next)) << next;
            paid += r.prize(next);
        }
        // After the last turn next is 9, and locker(9) would throw from at().
        if (next < 9) {
            EXPECT_FALSE(r.open(next));  // a third in a video turn
        }
        r.t.seconds(4.5f);
        ASSERT_TRUE(r.panelShown());
        EXPECT_EQ(r.room().RewardedText->text, "+ " + std::to_string(paid));
    }
    EXPECT_EQ(LockerSceneManager::TotalClickOnBoxesCounter(), 9);
    EXPECT_FALSE(r.room().TwoMoreKey->activeSelf());
    EXPECT_EQ(r.leaveText(), "Continue!");
    EXPECT_EQ(r.coins(), r.paidBeforeRoom + paid);
    EXPECT_EQ(ownErrors(r), 0) << r.t.logText();
}

TEST(LockerRoomTest, LeavingUnloadsTheRoomOnceAndTheEndScreenDoesNotPayAgain) {
    Room r;
    r.open(0);
    r.open(1);
    r.open(2);
    const int paid = r.coins();
    r.t.seconds(4.5f);
    auto& leave = *r.room().Nothanks->getComponent<engine::Button>();
    EXPECT_TRUE(leave.click());
    leave.click();
    r.t.seconds(0.6f);
    EXPECT_FALSE(r.t.engine.scenes().isLoaded("LockerScene"));
    EXPECT_TRUE(r.at("UI").activeSelf());
    EXPECT_TRUE(r.ui().gameWinUI->activeSelf());
    EXPECT_EQ(r.store().getString("IsLockerSceneReady"), "false");
    EXPECT_EQ(r.coins(), paid);  // the win screen shown again pays nothing more
    EXPECT_FALSE(LockerSceneManager::inst());
    r.t.seconds(5.0f);
    EXPECT_EQ(r.coins(), paid);
    EXPECT_EQ(ownErrors(r), 0) << r.t.logText();
}

TEST(LockerRoomTest, NoVideoLeavesTheOfferAndTheLeaveButton) {
    Room r;
    for (int i = 0; i < 3; ++i) r.open(i);
    r.t.seconds(4.5f);
    const int paid = r.coins();
    // True only says that the button accepted the click; the panel stays and no further locker can
    // be opened.
    EXPECT_TRUE(r.room().TwoMoreKey->getComponent<engine::Button>()->click());  // nothing loaded
    r.t.frames(2);
    EXPECT_TRUE(r.panelShown());
    EXPECT_TRUE(r.room().Nothanks->activeSelf());
    EXPECT_FALSE(r.open(3));
    EXPECT_EQ(r.coins(), paid);
}
