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
#include "game/core/Cup.h"
#include "game/rewards/GameWinManager.h"
#include "game/shooting/NewBallController2.h"
#include "tests/game/core/CataloguePlayer.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/ScriptedRun.h"

namespace {

using testing_support::readLog;
using testing_support::Script;

// The drag, in screen pixels, that moves the aim point of a fresh level from where it starts to
// `aimAt`, or onto the aim that drops the ball into the level's cup when aimAt is empty.
engine::Vec2 dragFor(int level, std::optional<engine::Vec2> aimAt = std::nullopt) {
    level_testing::Levels l(1, std::filesystem::path());
    l.store().setInt("Level", level);
    l.store().setInt("GlobalLevelCounter", level);
    l.load();
    l.t.seconds(1);
    auto& c = *NewBallController2::inst();
    const engine::Vec3 from = c.target->position();
    engine::Vec2 to;
    if (aimAt) {
        to = *aimAt;
    } else {
        auto* cup = l.level().getComponentInChildren<Tolvan::ZovoDade::Cup>();
        const auto aim =
            host::Autoplayer::aimPointFor(c.boundBall()->position(), level_testing::CataloguePlayer::entryOf(*cup), from.y, c.gravity);
        EXPECT_TRUE(aim) << "level " << level;
        to = {aim->x, aim->z};
    }
    return (to - engine::Vec2(from.x, from.z)) * host::Autoplayer::kPixelsPerUnit;
}

}  // namespace

// Win a level and double its coins through a house-ad video, lose the next, continue it for
// coins and win it: the store at the end holds what the run earned, neither more nor less.
TEST(RewardsRunTest, ScriptedRunThroughTheHeadlessRunnerStoresExactlyWhatItEarned) {
    testing_support::ScratchDir dir("rewards-run");
    ::setenv("LOBSHOT_STATE_DIR", dir.path.c_str(), 1);  // analytics lines stay in the scratch folder
    {
        // Coins saved from earlier play, enough for a continue whatever the win pays.
        auto store = engine::Store::open(engine::DataPaths::storeFile(dir.path));
        store->setInt("AvilableCoins", 100);
        store->flush();
    }

    Script s;
    s.throwBall(2.0, dragFor(1));
    s.press(7.0, "UI/GameWinUI/Panel/DoubleTheCoinButton");
    s.press(23.5, "HouseAds/Panel/Close");  // after the 15-second video
    s.press(24.5, "UI/GameWinUI/Panel/NextLevel");
    const engine::Vec2 wide = dragFor(2, engine::Vec2(-3.0f, 1.0f));  // far from level 2's cup
    for (double t : {26.5, 29.5, 32.5}) s.throwBall(t, wide);
    s.press(39.5, "UI/GameOverUI/Panel/ContinueByCoins");
    s.throwBall(41.0, dragFor(2));
    s.press(49.0, "UI/GameWinUI/Panel/NextLevel");
    const host::HostOptions o = s.run(dir.path, 50);
    std::map<int, int> rewards;  // what each win screen paid, by level
    bool lost = false;
    auto watch = [&](engine::Engine&) {
        if (auto win = GameWinManager::inst(); win && win->gameObject().activeInHierarchy())
            rewards[Tolvan::ZovoDade::LevelManager::currentLevel()] = win->WinningRewardRange;
        if (auto ui = Tolvan::ZovoDade::UIManager::inst(); ui && ui->gameOverUI->activeSelf()) lost = true;
        return false;
    };
    testing::internal::CaptureStdout();
    const int rc = host::runHeadless(o, watch);
    const std::string printed = testing::internal::GetCapturedStdout();
    ::unsetenv("LOBSHOT_STATE_DIR");
    ASSERT_EQ(rc, 0);

    const std::string log = readLog(o);
    ASSERT_EQ(rewards.size(), 2u) << log;
    EXPECT_TRUE(lost) << log;
    const int first = rewards.at(1), second = rewards.at(2);
    const auto store = nlohmann::json::parse(printed);
    // 100 saved, the first win twice, the continue's price of 100 at level 2, the second win once.
    EXPECT_EQ(store.value("AvilableCoins", -1), 100 + 2 * first - 100 + second) << printed << log;
    EXPECT_EQ(store.value("Level", -1), 3) << printed;
    EXPECT_EQ(store.value("GlobalLevelCounter", -1), 3) << printed;
    EXPECT_NEAR(store.value("SpinFloat", -1.0), 0.4, 1e-6) << printed;  // two fifths of the wheel meter
    EXPECT_EQ(log.find("warning: "), std::string::npos) << log;
    EXPECT_EQ(log.find("error: "), std::string::npos) << log;
}

TEST(RewardsRunTest, AScriptedPressIsRefusedWhereAFingerCouldNotPress) {
    testing_support::ScratchDir dir("refused-presses");
    ::setenv("LOBSHOT_STATE_DIR", dir.path.c_str(), 1);
    Script s;
    // The wheel waits off the screen between its openings; its spin button once paid from there.
    s.press(2.0, "UI/RewardWheel/Content/Wheel/SpinButton");
    s.press(2.5, "UI/GameOverUI/Panel/ContinueByCoins");  // no lose screen: nothing to press
    const host::HostOptions o = s.run(dir.path, 20);
    testing::internal::CaptureStdout();
    const int rc = host::runHeadless(o, [](engine::Engine&) { return false; });
    const std::string printed = testing::internal::GetCapturedStdout();
    ::unsetenv("LOBSHOT_STATE_DIR");
    ASSERT_EQ(rc, 0);
    const std::string log = readLog(o);
    EXPECT_NE(log.find("'UI/RewardWheel/Content/Wheel/SpinButton' is off the screen"), std::string::npos) << log;
    EXPECT_NE(log.find("no active object 'UI/GameOverUI/Panel/ContinueByCoins'"), std::string::npos) << log;
    EXPECT_EQ(nlohmann::json::parse(printed).value("AvilableCoins", 0), 0) << printed;
    EXPECT_EQ(log.find("The Player Win"), std::string::npos) << log;
}
