#include "game/minigames/PrizeRoom.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/store/Store.h"
#include "game/core/Consts.h"
#include "game/minigames/ClawCrane.h"
#include "game/minigames/RewardWindow.h"
#include "game/minigames/SlotMachine.h"
#include "tests/support/TestEngine.h"

namespace {

// The shipped prize room, opened for the given visit.
struct Room {
    testing_support::TestEngine t;
    explicit Room(int visit, std::uint32_t seed = 1) : t(seed) {
        t.engine.store().setInt(PrizeRoom::kVisits, visit);
        t.engine.scenes().loadScene("PrizeRoom");
        t.frames(2);
    }
    PrizeRoom& room() { return *PrizeRoom::inst(); }
    Prizmora::SlotMachine& drum() { return *room().drum; }
    Prizmora::ClawCrane& crane() { return *room().crane; }
    Prizmora::RewardWindow& window() { return *room().rewardWindow; }
    int coins() { return t.engine.store().getInt(Consts::AvilableCoins, 0); }
};

}  // namespace

TEST(PrizeRoomTest, TheFirstVisitShakesTheDrumAndPaysItsPrize) {
    Room r(1);
    EXPECT_EQ(r.t.errors(), 0) << r.t.logText();
    EXPECT_TRUE(r.room().usesDrum());
    r.drum().Engage();
    r.t.seconds(2.5f);
    EXPECT_TRUE(r.window().showing());
    r.window().Hide();
    r.t.frames(3);
    EXPECT_FALSE(r.drum().engaged());
    EXPECT_GT(r.coins(), 0);
    EXPECT_EQ(r.t.errors(), 0) << r.t.logText();
}

