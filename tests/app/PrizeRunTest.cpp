// A won sixth level, the prize room on the way to the seventh, its machine played and its window
// closed: all through the headless runner and the autoplayer's touches, the store printed at the end.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/host/Autoplayer.h"
#include "app/host/HeadlessRunner.h"
#include "game/core/LevelManager.h"
#include "game/core/SavedKeys.h"
#include "game/minigames/PrizeRoom.h"
#include "game/minigames/Prize.h"
#include "game/minigames/SlotMachine.h"
#include "game/rewards/GameWinManager.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/ScriptedRun.h"

TEST(PrizeRunTest, TheSixthWinLeadsThroughTheDrumAndTheStoreHoldsItsPrizeOnce) {
    testing_support::ScratchDir dir("prize-run");
    host::HostOptions o = testing_support::headlessRunIn(dir.path);
    o.seed = 3;
    o.fromLevel = 6;
    std::ostringstream played;
    host::Autoplayer player({.levels = 2, .out = &played});  // the second ends the run before its win screen
    std::map<int, int> rewards;
    struct Picked {
        int coins, diamonds, keys;
        std::string caption;
    };
    std::vector<Picked> prizes;  // what the room's machine picked
    engine::Ref<PrizeRoom> room;
    auto drive = [&](engine::Engine& e) {
        // The win screen can stay up for several frames; writing by level keeps one entry per win,
        // with the last amount seen.
        if (auto win = GameWinManager::inst(); win && win->gameObject().activeInHierarchy())
            rewards[Tolvan::ZovoDade::LevelManager::currentLevel()] = win->WinningRewardRange;
        // Comparing with the last room seen means its drum is wrapped once; wrapping it again
        // every frame would nest the handlers and record one pick many times.
        if (auto now = PrizeRoom::inst(); now && now.get() != room.get()) {
            room = now;
            auto& drum = *now->drum;
            // The init capture copies the old handler before the assignment replaces it, so inner
            // is whatever was set before. The prize is noted first and the pick then passed on,
            // without which that handler would never hear of it.
            drum.onOptionChosen = [&drum, inner = drum.onOptionChosen, &prizes](int i) {
                const auto& p = *drum.options.at(static_cast<std::size_t>(i)).Visuals->gameObject().getComponent<Prize>();
                prizes.push_back({p.coins, p.diamonds, p.keys, p.caption});
                inner(i);
            };
        }
        // The player acts after the hook is in place, so a pick that its touches lead to is
        // caught.
        return player.frame(e);
    };
    const auto [rc, printed, log] = testing_support::runCaptured(o, drive);
    ASSERT_EQ(rc, 0) << played.str() << testing_support::tail(log, 4000);
    ASSERT_FALSE(player.failed()) << player.failure() << "\n" << played.str();

    EXPECT_EQ(player.drumsPlayed(), 1);
    EXPECT_EQ(player.cranesPlayed(), 0);
    ASSERT_EQ(prizes.size(), 1u);
    ASSERT_EQ(rewards.size(), 1u) << played.str();
    // Parsing starts at the first brace, which skips any text printed ahead of the store.
    const auto store = nlohmann::json::parse(printed.substr(printed.find('{')));
    EXPECT_EQ(store.value("AvilableCoins", -1), rewards.begin()->second + prizes[0].coins) << printed << played.str();
    // A default of 0 accepts a missing key when the prize has no diamonds; the -1 defaults make a
    // missing key fail instead.
    EXPECT_EQ(store.value("Diamonds", 0), prizes[0].diamonds) << printed;
    // This is a lower bound, as keys can also drop during play.
    EXPECT_GE(store.value("ActivatedKey", 0), prizes[0].keys) << printed;
    EXPECT_EQ(store.value(SavedKeys::PrizeRoomLast, -1), 6) << printed;
    EXPECT_EQ(store.value(SavedKeys::PrizeRoomVisits, -1), 1) << printed;
    EXPECT_EQ(store.value(SavedKeys::PrizeRoomPaid, -1), 1) << printed;
    EXPECT_EQ(store.value("Level", -1), 7) << printed;
    EXPECT_NE(log.find("Prize room: visit 1 pays " + prizes[0].caption), std::string::npos);
}
