/*
 * Tests when a prize room visit falls due and that a played visit pays its picked prize exactly
 * once. Room loads the real scene and wraps the machines' option hooks, so the pick is noted
 * before the room's own handler gets it. The payout test works out the expected Purse from that
 * pick, runs one path of closing, leaving, replaying or reloading, then compares the store. The
 * saved visit number links these steps: it decides which machine is used and is the value expected
 * in the paid marker.
 */
#include "game/minigames/PrizeRoom.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/store/Store.h"
#include "game/core/Consts.h"
#include "game/core/SavedKeys.h"
#include "game/minigames/ClawCrane.h"
#include "game/minigames/Prize.h"
#include "game/minigames/RewardWindow.h"
#include "game/minigames/SlotMachine.h"
#include "tests/support/TestEngine.h"

namespace {

// last is the level number stored before the call, and every is the spacing between visits.
struct VisitCase {
    int number, every, last;
    bool due;
};

class PrizeRoomVisit : public testing::TestWithParam<VisitCase> {};

TEST_P(PrizeRoomVisit, IsDueOnceForEveryNthLevelNumber) {
    const auto& c = GetParam();
    testing_support::TestEngine t;
    auto& s = t.engine.store();
    s.setInt(SavedKeys::PrizeRoomLast, c.last);
    EXPECT_EQ(PrizeRoom::RecordVisitIfDue(s, c.number, c.every), c.due);
    EXPECT_EQ(s.getInt(SavedKeys::PrizeRoomVisits, 0), c.due ? 1 : 0);
    EXPECT_EQ(s.getInt(SavedKeys::PrizeRoomLast, 0), c.due ? c.number : c.last);
    // In the case {12, 6, 6} the first call stores 12 as last and counts one visit, so this repeat
    // must be refused.
    EXPECT_FALSE(PrizeRoom::RecordVisitIfDue(s, c.number, c.every));  // a second win of the same number
}

// Being a multiple is not enough: 6 is refused when 6 or 12 is already stored, and 0 is refused
// too. A spacing of 0 makes no visit due.
INSTANTIATE_TEST_SUITE_P(Numbers, PrizeRoomVisit,
                         testing::Values(VisitCase{6, 6, 0, true}, VisitCase{12, 6, 6, true}, VisitCase{5, 6, 0, false},
                                         VisitCase{7, 6, 0, false}, VisitCase{6, 6, 6, false}, VisitCase{6, 6, 12, false},
                                         VisitCase{6, 0, 0, false}, VisitCase{0, 6, 0, false}));

struct Purse {
    int coins, diamonds, keys;
    bool operator==(const Purse&) const = default;
};
// GoogleTest finds this operator when a comparison fails and prints the amounts instead of raw
// bytes.
std::ostream& operator<<(std::ostream& o, const Purse& p) {
    return o << p.coins << " coins, " << p.diamonds << " diamonds, " << p.keys << " keys";
}

// The shipped prize room on a visit, with the prizes its machine picks noted.
struct Room {
    testing_support::TestEngine t;
    int visit;
    std::vector<const Prize*> picked;
    explicit Room(int visitNumber) : visit(visitNumber) {
        // Must be stored before the scene loads, since the room's machine follows from it.
        t.engine.store().setInt(SavedKeys::PrizeRoomVisits, visit);
        open();
    }
    // Can be called again to reload the room under the same visit. The reloaded machines need
    // their hooks wrapped anew, while picked keeps its earlier entries.
    void open() {
        t.engine.scenes().loadScene("PrizeRoom");
        t.frames(2);
        auto& r = room();
        auto note = [this](auto& options, auto member, std::function<void(int)>& hook) {
            // inner is a copy of the handler set before, so the choice still reaches it. options
            // is held by reference and has to outlive the hook; both belong to the same machine.
            hook = [this, &options, member, inner = hook](int i) {
                picked.push_back((options.at(static_cast<std::size_t>(i)).*member)->gameObject().template getComponent<Prize>());
                inner(i);
            };
        };
        note(r.drum->options, &Prizmora::SlotMachine::Option::Visuals, r.drum->onOptionChosen);
        note(r.crane->options, &Prizmora::ClawCrane::Option::Visualization, r.crane->onOptionChosen);
    }
    PrizeRoom& room() { return *PrizeRoom::inst(); }
    Prizmora::RewardWindow& window() { return *room().rewardWindow; }
    void play() {
        if (room().usesDrum()) {
            room().drum->Engage();
        } else {
            room().crane->OnButtonClick();
        }
    }
    // The limit of 600 frames lets a test fail on its checks instead of hanging.
    void untilShown() {
        for (int i = 0; i < 600 && !window().showing(); ++i) t.frames(1);
    }
    // Returns at once if a pick is already noted.
    void untilPicked() {
        for (int i = 0; i < 600 && picked.empty(); ++i) t.frames(1);
    }
    Purse purse() {
        auto& s = t.engine.store();
        return {s.getInt(Consts::AvilableCoins, 0), s.getInt("Diamonds", 0), s.getInt("ActivatedKey", 0)};
    }
};

struct PathCase {
    const char* name;
    int visit;                         // odd: the drum, even: the crane
    std::function<void(Room&)> after;  // what the player does once the machine has picked
};

class PrizeRoomPays : public testing::TestWithParam<PathCase> {};

TEST_P(PrizeRoomPays, ThePickedPrizeExactlyOnce) {
    const auto& c = GetParam();
    Room r(c.visit);
    EXPECT_EQ(r.room().usesDrum(), c.visit % 2 == 1);
    r.t.engine.store().setInt(Consts::AvilableCoins, 100);
    const Purse before = r.purse();
    r.play();
    r.untilPicked();
    ASSERT_EQ(r.picked.size(), 1u);
    ASSERT_NE(r.picked[0], nullptr);
    const Prize& prize = *r.picked[0];
    // Computed before the path runs, because the prize may be destroyed with its scene. If the
    // prize were 50 coins, 100 would become 150, and a second payment would show as 200.
    const Purse paid{before.coins + prize.coins, before.diamonds + prize.diamonds, before.keys + prize.keys};
    const std::string caption = prize.caption;  // the prize goes with the room on some paths
    c.after(r);
    r.t.frames(5);
    EXPECT_EQ(r.purse(), paid) << caption;
    EXPECT_EQ(r.t.engine.store().getInt(SavedKeys::PrizeRoomPaid, 0), c.visit);
    EXPECT_EQ(r.t.errors(), 0) << r.t.logText();
}

void closeAsSoonAsShown(Room& r) {
    r.untilShown();
    r.window().Hide();
}
// Replaces the scene right after the pick, without waiting for the window, so the payment must not
// depend on the prize being shown.
void leaveMidDrop(Room& r) { r.t.engine.scenes().loadScene("Game"); }
void playAgainAfterClosing(Room& r) {
    closeAsSoonAsShown(r);
    r.t.seconds(1);
    EXPECT_TRUE(r.room().continueButton->activeSelf());
    r.play();  // a press the room no longer offers, made anyway
    r.untilPicked();
    // Leaves time for a second drop to finish, so a second payment would show in the purse.
    r.t.seconds(6);
}
void comeBackAfterARestart(Room& r) {
    // Stands in for a restart by reloading the scene over the same store, where the visit already
    // counts as spent.
    r.open();
    EXPECT_TRUE(r.room().spent());
    EXPECT_TRUE(r.room().continueButton->activeSelf());
    r.play();
    r.t.seconds(6);
}

// Visit 1 is odd and visit 2 even, so each path runs on both machines.
INSTANTIATE_TEST_SUITE_P(Paths, PrizeRoomPays,
                         testing::Values(PathCase{"DrumClosedEarly", 1, closeAsSoonAsShown}, PathCase{"DrumLeftMidDrop", 1, leaveMidDrop},
                                         PathCase{"DrumPlayedAgain", 1, playAgainAfterClosing},
                                         PathCase{"DrumAfterRestart", 1, comeBackAfterARestart},
                                         PathCase{"CraneClosedEarly", 2, closeAsSoonAsShown}, PathCase{"CraneLeftMidDrop", 2, leaveMidDrop},
                                         PathCase{"CranePlayedAgain", 2, playAgainAfterClosing},
                                         PathCase{"CraneAfterRestart", 2, comeBackAfterARestart}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrizeRoomTest, ARoomOpenedWithNoVisitDueOffersOnlyTheWayOn) {
    Room r(0);
    EXPECT_TRUE(r.room().spent());
    EXPECT_TRUE(r.room().continueButton->activeSelf());
    EXPECT_FALSE(r.room().drumControls->activeSelf());
}

}  // namespace
