#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/host/HeadlessRunner.h"
#include "engine/store/DataPaths.h"
#include "engine/store/Store.h"
#include "game/core/LevelManager.h"
#include "game/rewards/GameWinManager.h"
#include "game/shooting/BallThrowerMachine.h"
#include "tests/support/ScratchDir.h"

namespace {

struct RunResult {
    std::string printed, log;
    int rc = 0;
};

// The headless runner from a saved level, with an input script, printing the store at the end.
template <class Watch>
RunResult runFrom(const testing_support::ScratchDir& dir, int level, const std::string& script, double seconds, Watch watch) {
    {
        auto store = engine::Store::open(engine::DataPaths::storeFile(dir.path));
        store->setInt("Level", level);
        store->setInt("GlobalLevelCounter", level);
        store->flush();
    }
    const auto scriptFile = dir.path / "run.jsonl";
    std::ofstream(scriptFile) << script;
    host::HostOptions o;
    o.headless = true;
    o.dataDir = dir.path;
    o.inputScript = scriptFile;
    o.seconds = seconds;
    o.printStore = true;
    o.logToStderr = false;
    o.logFile = dir.path / "run.log";
    ::setenv("LOBSHOT_STATE_DIR", dir.path.c_str(), 1);  // analytics lines stay in the scratch folder
    testing::internal::CaptureStdout();
    RunResult r;
    r.rc = host::runHeadless(o, [&](engine::Engine& e) {
        watch(e);
        return false;
    });
    r.printed = testing::internal::GetCapturedStdout();
    ::unsetenv("LOBSHOT_STATE_DIR");
    std::ifstream logFile(*o.logFile);
    r.log.assign(std::istreambuf_iterator<char>(logFile), std::istreambuf_iterator<char>());
    return r;
}

}  // namespace

// A zombie level is watched, not played: the machine knocks the wave down, the timer wins it and
// the player moves on. The store holds the knocked-down zombies as scored balls and the win's coins.
TEST(ShotsRunTest, ScriptedZombieLevelIsWonByWaitingAndStoresItsScore) {
    testing_support::ScratchDir dir("zombie-run");
    const std::string script = nlohmann::json{{"t", 26.5}, {"press", "UI/GameWinUI/Panel/NextLevel"}}.dump() + "\n";
    int reward = -1, knocked = 0;
    const RunResult r = runFrom(dir, 12, script, 27.5, [&](engine::Engine&) {
        if (auto win = GameWinManager::inst(); win && win->gameObject().activeInHierarchy()) reward = win->WinningRewardRange;
        knocked = std::max(knocked, BallThrowerMachine::ZombieKilled());
    });
    ASSERT_EQ(r.rc, 0) << r.log;
    ASSERT_GE(reward, 0) << "the win screen never opened\n" << r.log;
    EXPECT_GT(knocked, 2);
    const auto store = nlohmann::json::parse(r.printed);
    EXPECT_EQ(store.value("Level", -1), 13) << r.printed;
    EXPECT_EQ(store.value("GlobalLevelCounter", -1), 13) << r.printed;
    EXPECT_EQ(store.value("ScaredBalls", -1), knocked) << r.printed;
    EXPECT_EQ(store.value("AvilableCoins", -1), reward) << r.printed;
    EXPECT_EQ(r.log.find("error: "), std::string::npos) << r.log;
}
