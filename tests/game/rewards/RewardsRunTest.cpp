#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/host/AimDrag.h"
#include "app/host/Ballistics.h"
#include "app/host/HeadlessRunner.h"
#include "engine/store/DataPaths.h"
#include "engine/store/Store.h"
#include "game/core/Cup.h"
#include "game/rewards/GameWinManager.h"
#include "game/shooting/NewBallController2.h"
#include "tests/game/core/CataloguePlayer.h"
#include "tests/app/RenderRun.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/ScriptedRun.h"

namespace {

using testing_support::runCaptured;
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
            host::Ballistics::aimPointFor(c.boundBall()->position(), level_testing::CataloguePlayer::entryOf(*cup), from.y, c.gravity);
        EXPECT_TRUE(aim) << "level " << level;
        to = {aim->x, aim->z};
    }
    return (to - engine::Vec2(from.x, from.z)) * host::AimDrag::kPixelsPerUnit;
}

}  // namespace

// Win a level and double its coins through a house-ad video, lose the next, continue it for
// coins and win it: the store at the end holds what the run earned, neither more nor less.
TEST(RewardsRunTest, ScriptedRunThroughTheHeadlessRunnerStoresExactlyWhatItEarned) {
    testing_support::ScratchDir dir("rewards-run");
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
    const auto [rc, printed, log] = runCaptured(o, watch);
    ASSERT_EQ(rc, 0);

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
    Script s;
    // The wheel waits off the screen, out of play, between its openings; its spin button once paid
    // from there.
    s.press(2.0, "UI/RewardWheel/Content/Wheel/SpinButton");
    s.press(2.5, "UI/GameOverUI/Panel/ContinueByCoins");  // no lose screen: nothing to press
    const host::HostOptions o = s.run(dir.path, 20);
    const auto [rc, printed, log] = runCaptured(o);
    ASSERT_EQ(rc, 0);
    EXPECT_NE(log.find("no active object 'UI/RewardWheel/Content/Wheel/SpinButton'"), std::string::npos) << log;
    EXPECT_NE(log.find("no active object 'UI/GameOverUI/Panel/ContinueByCoins'"), std::string::npos) << log;
    EXPECT_EQ(nlohmann::json::parse(printed).value("AvilableCoins", 0), 0) << printed;
    EXPECT_EQ(log.find("The Player Win"), std::string::npos) << log;
}

// The runner's seeds stand in for earlier play: a purse, a level number past 20, a wheel meter
// one win short of full. Snapshots show the store between the events that move money.
TEST(RewardsRunTest, SeededRunsPriceTheContinueByTheLevelNumberAndOpenTheWheel) {
    testing_support::ScratchDir dir("seeded-runs");
    const auto linesOf = [](const std::string& printed, const char* field) {
        std::vector<nlohmann::json> out;
        std::istringstream in(printed);
        for (std::string line; std::getline(in, line);)
            if (auto j = nlohmann::json::parse(line, nullptr, false); j.is_object() && j.contains(field)) out.push_back(j);
        return out;
    };
    {
        // Level 2 counted as level number 21: continuing costs 300.
        Script s;
        const engine::Vec2 wide = dragFor(2, engine::Vec2(-3.0f, 1.0f));
        for (double t : {2.0, 5.0, 8.0}) s.throwBall(t, wide);
        s.lines << R"({"t": 14.5, "snapshot": "lost"})"
                << "\n";
        s.lines << R"({"t": 14.5, "inspect": "UI/GameOverUI/Panel/ContinueByCoins"})"
                << "\n";
        s.press(15.0, "UI/GameOverUI/Panel/ContinueByCoins");
        s.lines << R"({"t": 16.0, "snapshot": "continued"})"
                << "\n";
        std::filesystem::create_directories(dir.path / "continue");
        host::HostOptions o = s.run(dir.path / "continue", 17);
        o.fromLevel = 2;
        o.levelNumber = 21;
        o.setKeys = {"AvilableCoins=1000"};
        const auto [rc, printed, log] = runCaptured(o);
        ASSERT_EQ(rc, 0);
        const auto snaps = linesOf(printed, "snapshot");
        const auto seen = linesOf(printed, "inspect");
        ASSERT_EQ(snaps.size(), 2u) << printed << log;
        ASSERT_EQ(seen.size(), 1u) << printed;
        EXPECT_TRUE(seen[0].value("active", false)) << printed;
        EXPECT_EQ(snaps[0]["store"].value("GlobalLevelCounter", -1), 21) << printed;
        EXPECT_EQ(snaps[0]["store"].value("AvilableCoins", -1), 1000) << printed;
        EXPECT_EQ(snaps[1]["store"].value("AvilableCoins", -1), 700) << printed << log;
    }
    {
        // A meter at four fifths: the next win fills it and the wheel's spin button can be pressed.
        Script s;
        s.throwBall(2.0, dragFor(1));
        s.lines << R"({"t": 7.0, "snapshot": "won"})"
                << "\n";
        s.press(9.0, "UI/RewardWheel/Content/Wheel/SpinButton");
        std::filesystem::create_directories(dir.path / "wheel");
        host::HostOptions o = s.run(dir.path / "wheel", 25);
        o.setKeys = {"SpinFloat=0.8"};
        const auto [rc, printed, log] = runCaptured(o);
        ASSERT_EQ(rc, 0);
        const auto snaps = linesOf(printed, "snapshot");
        ASSERT_EQ(snaps.size(), 1u) << printed;
        EXPECT_NEAR(snaps[0]["store"].value("SpinFloat", -1.0), 0.0, 1e-6) << printed << log;
        EXPECT_NE(log.find("The Player Win"), std::string::npos) << log;  // the wheel spun and paid
    }
}

// A session in the real window (under a private X server) recorded and played back headless,
// frame for frame, ends with the same saved keys. The window steps a steady frame time, so a
// loaded machine makes the session slower, never a different one. Given a data folder, the
// window keeps its shader programs in it rather than in the user's cache.
TEST(RewardsRunTest, ARecordedWindowSessionPlaysBackHeadlessToTheSameStore) {
    if (const std::string why = testing_support::RenderRun::unavailable(); !why.empty()) GTEST_SKIP() << why;
    testing_support::ScratchDir dir("record-replay");
    Script s;
    s.throwBall(2.0, dragFor(1));
    std::ofstream(dir.path / "play.jsonl") << s.lines.str();
    const auto q = [](const std::filesystem::path& p) { return "'" + p.string() + "'"; };
    const std::string home = "XDG_CONFIG_HOME=" + q(dir.path / "config") + " XDG_STATE_HOME=" + q(dir.path / "state") +
                             " XDG_CACHE_HOME=" + q(dir.path / "cache");
    const std::string window = "xvfb-run -a env " + home + " LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy " + q(LOBSHOT_BINARY) +
                               " --data-dir " + q(dir.path / "window") + " --frame-time 0.0166667 --input-script " +
                               q(dir.path / "play.jsonl") + " --record " + q(dir.path / "rec.jsonl") +
                               " --seconds 7 --print-store --quiet --log " + q(dir.path / "window.log") + " > " +
                               q(dir.path / "window.out") + " 2>&1";
    ASSERT_EQ(std::system(window.c_str()), 0) << window;
    const std::string printed = testing_support::readFile(dir.path / "window.out");
    const auto first = nlohmann::json::parse(printed.substr(printed.find('{')), nullptr, false);
    ASSERT_FALSE(first.is_discarded()) << printed;
    const std::string log = testing_support::readFile(dir.path / "window.log");
    EXPECT_GT(first.value("AvilableCoins", 0), 0) << "the window session did not win level 1: " << printed << log;
    // Seven seconds of steady frames, however long the machine took to draw them.
    int frames = 0, uneven = 0;
    std::istringstream recorded(testing_support::readFile(dir.path / "rec.jsonl"));
    for (std::string line; std::getline(recorded, line);)
        if (const auto j = nlohmann::json::parse(line, nullptr, false); j.is_object() && j.contains("frame"))
            ++frames, uneven += std::abs(j["frame"].get<double>() - 0.0166667) > 1e-6;
    EXPECT_NEAR(frames, 420, 1);
    EXPECT_EQ(uneven, 0);
    std::error_code ec;
    EXPECT_FALSE(std::filesystem::is_empty(dir.path / "window" / "cache" / "programs", ec) || ec) << log;
    EXPECT_FALSE(std::filesystem::exists(dir.path / "cache" / "lobshot"));

    host::HostOptions o = testing_support::headlessRunIn(dir.path / "replay");
    o.inputScript = dir.path / "rec.jsonl";
    const auto [rc, replayed, replayLog] = runCaptured(o);
    ASSERT_EQ(rc, 0);
    EXPECT_EQ(nlohmann::json::parse(replayed), first) << replayed << "\nagainst the window's\n" << printed << replayLog;
}
