// Keys over several levels, the locker room, a video turn, back to the game: all through the
// headless runner and the autoplayer's touches, with the store printed at the end.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/host/Autoplayer.h"
#include "app/host/HeadlessRunner.h"
#include "engine/store/DataPaths.h"
#include "engine/store/Store.h"
#include "game/core/LevelManager.h"
#include "game/meta/LockerSceneManager.h"
#include "game/rewards/GameWinManager.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/ScriptedRun.h"

namespace {
// A run in which a key drops on one of the first levels with baskets.
constexpr std::uint32_t kSeed = 21;
constexpr int kFromLevel = 25;
constexpr int kLevels = 5;  // the fifth ends the run before its win screen
}  // namespace

TEST(LockerRunTest, KeysOpenTheRoomAndTheStoreHoldsExactlyWhatTheRunEarned) {
    testing_support::ScratchDir dir("locker-run");
    ::setenv("LOBSHOT_HOUSE_ADS_VIDEO_SECONDS", "2", 1);  // a short video for the extra turn
    {
        auto store = engine::Store::open(engine::DataPaths::storeFile(dir.path));
        store->setInt("ActivatedKey", 2);  // two keys from earlier levels
        store->flush();
    }
    host::HostOptions o = testing_support::headlessRunIn(dir.path);
    o.seed = kSeed;
    o.fromLevel = kFromLevel;
    std::ostringstream played;
    host::Autoplayer::Options a;
    a.levels = kLevels;
    a.out = &played;
    a.lockerVideoTurns = 1;
    host::Autoplayer player(a);
    std::map<int, int> rewards;  // what each win screen paid, by level
    int roomPrizes = 0, visits = 0;
    engine::Ref<LockerSceneManager> room;
    auto drive = [&](engine::Engine& e) {
        if (auto win = GameWinManager::inst(); win && win->gameObject().activeInHierarchy())
            rewards[Tolvan::ZovoDade::LevelManager::currentLevel()] = win->WinningRewardRange;
        if (auto now = LockerSceneManager::inst()) {
            if (now.get() != room.get()) room = now, ++visits;
            roomPrizes = LockerSceneManager::TotalRewardedCoins();
        }
        return player.frame(e);
    };
    const auto [rc, printed, log] = testing_support::runCaptured(o, drive);
    ::unsetenv("LOBSHOT_HOUSE_ADS_VIDEO_SECONDS");
    ASSERT_EQ(rc, 0) << played.str() << testing_support::tail(log, 4000);
    ASSERT_FALSE(player.failed()) << player.failure() << "\n" << played.str() << testing_support::tail(log, 3000);

    EXPECT_GE(player.keysTapped(), 1) << played.str();
    EXPECT_EQ(visits, 1);
    EXPECT_EQ(player.lockersOpened(), 5);  // three, then two after the video
    int won = 0;
    for (auto& [level, coins] : rewards) won += coins;
    EXPECT_EQ(static_cast<int>(rewards.size()), kLevels - 1) << played.str();
    const auto store = nlohmann::json::parse(printed.substr(printed.find('{')));
    EXPECT_EQ(store.value("AvilableCoins", -1), won + roomPrizes) << printed << played.str();
    EXPECT_GT(roomPrizes, 0);
    EXPECT_EQ(store.value("ActivatedKey", -1), 0) << printed;
    EXPECT_EQ(store.value("IsLockerSceneReady", ""), "false") << printed;
    // No error line but the level's own word on a ball that left the net.
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("error: ", 0) == 0) {
            EXPECT_NE(line.find("Out the net"), std::string::npos) << line;
        }
}
