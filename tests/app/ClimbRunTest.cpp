#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/host/Autoplayer.h"
#include "app/host/ClimbPlayer.h"
#include "app/host/HeadlessRunner.h"
#include "engine/core/Engine.h"
#include "engine/store/DataPaths.h"
#include "engine/store/Store.h"
#include "game/core/UIManager.h"
#include "game/modes/climb/EGGGameManager.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/ScriptedRun.h"

namespace {

constexpr int kClimb = 26;
constexpr int kPastTheCatalogue = 45;  // the level number once all 44 levels have been played

host::HostOptions climbRun(const std::filesystem::path& dir, std::uint32_t seed) {
    host::HostOptions o = testing_support::headlessRunIn(dir);
    o.seed = seed;
    return o;
}

// A saved game about to play the first climb, at the given level number.
void saveAtTheClimb(const std::filesystem::path& dir, int levelNumber) {
    auto store = engine::Store::open(engine::DataPaths::storeFile(dir));
    store->setInt("Level", kClimb);
    store->setInt("GlobalLevelCounter", levelNumber);
    store->flush();
}

}  // namespace

// Past the first round every climb draws a goal; the autoplayer, turning the tower through the
// touch input, wins each of the four.
TEST(ClimbRunTest, TheAutoplayerWinsAClimbWithEachGoal) {
    std::map<int, std::uint32_t> wonWith;
    for (std::uint32_t seed = 1; seed < 60 && wonWith.size() < 4; ++seed) {
        testing_support::ScratchDir dir("climb-goal");
        saveAtTheClimb(dir.path, kPastTheCatalogue);
        auto o = climbRun(dir.path, seed);
        o.autoplay = true;
        std::ostringstream out;
        host::Autoplayer player({.levels = 1, .out = &out});
        int goal = -1;
        auto driver = [&](engine::Engine& e) {
            if (auto& climb = EGGGameManager::inst()) goal = climb->RandomOption;
            return player.frame(e);
        };
        ASSERT_EQ(testing_support::runCaptured(o, driver).rc, 0);
        ASSERT_EQ(player.finish(), 0) << out.str();
        ASSERT_GE(goal, 1) << out.str();
        if (wonWith.count(goal)) continue;
        ASSERT_EQ(player.records().size(), 1u);
        EXPECT_TRUE(player.records()[0].climb);
        EXPECT_TRUE(player.records()[0].won) << "goal " << goal << ", seed " << seed << "\n" << out.str();
        wonWith[goal] = seed;
    }
    EXPECT_EQ(wonWith.size(), 4u) << "every goal drawn within the seeds tried";
}

// A climb played by sideways drags from a script through the headless runner: the drags are those
// a player made in a first run with the same seed; replayed, they win the climb again, and the
// printed store holds the next level and the balls picked up on the way.
TEST(ClimbRunTest, ScriptedDragsWinAClimbThroughTheHeadlessRunner) {
    constexpr std::uint32_t kSeed = 3;
    testing_support::ScratchDir first("climb-record");
    saveAtTheClimb(first.path, kClimb);
    std::ostringstream script;
    int balls = 0;
    double end = 0;
    {
        host::ClimbPlayer hand;
        hand.onTouch = [&](engine::Engine& e, const char* phase, engine::Vec2 at) {
            script << nlohmann::json{{"t", e.clock().unscaledTime}, {"touch", phase}, {"x", at.x}, {"y", at.y}}.dump() << "\n";
        };
        auto driver = [&](engine::Engine& e) {
            auto& climb = EGGGameManager::inst();
            if (!climb) return e.clock().unscaledTime > 10;
            if (!climb->gameOver) {
                hand.play(e);
                return false;
            }
            hand.release(e);
            balls = EGGGameManager::DiamondCounterPicker();
            end = e.clock().unscaledTime;
            return true;
        };
        ASSERT_EQ(testing_support::runCaptured(climbRun(first.path, kSeed), driver).rc, 0);
    }
    ASSERT_GT(end, 0) << "the first run finished its climb";

    testing_support::ScratchDir second("climb-replay");
    saveAtTheClimb(second.path, kClimb);
    const auto file = second.path / "climb.jsonl";
    std::ofstream(file) << script.str();
    auto o = climbRun(second.path, kSeed);
    o.inputScript = file;
    o.seconds = end + 2;
    bool won = false;
    auto watch = [&](engine::Engine&) {
        if (auto& ui = Tolvan::ZovoDade::UIManager::inst(); ui && ui->gameWinUI->activeSelf()) won = true;
        return false;
    };
    const auto [rc, printed, log] = testing_support::runCaptured(o, watch);
    ASSERT_EQ(rc, 0);
    EXPECT_TRUE(won) << log;
    const auto store = nlohmann::json::parse(printed);
    EXPECT_EQ(store.value("Level", -1), kClimb + 1) << printed;
    EXPECT_GT(balls, 0);
    EXPECT_EQ(store.value("Diamonds", -1), balls) << printed;
    EXPECT_EQ(log.find("error: "), std::string::npos) << log;
}
