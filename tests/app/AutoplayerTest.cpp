#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "app/host/Autoplayer.h"
#include "app/host/Ballistics.h"
#include "app/host/HeadlessRunner.h"
#include "engine/content/ContentLoader.h"
#include "game/core/LevelManager.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/TestEngine.h"

using engine::Vec3;

TEST(AutoplayerTest, TheAimPointBringsTheThrowDownOnTheTarget) {
    struct Case {
        Vec3 ball, target;
    };
    for (const Case& c : {Case{Vec3(0, 1, 0), Vec3(0, 1, 6)}, Case{Vec3(0, 1, 0), Vec3(-4, 0.4f, 7)},
                          Case{Vec3(0.5f, 1.2f, -1), Vec3(5, 1.6f, 3)}, Case{Vec3(0, 1, 0), Vec3(2, 0.2f, 13)}}) {
        const auto aim = host::Ballistics::aimPointFor(c.ball, c.target, c.ball.y, -18);
        ASSERT_TRUE(aim);
        EXPECT_FLOAT_EQ(aim->y, c.ball.y);
        const auto landing = host::Ballistics::landingFor(c.ball, *aim, c.target.y, -18);
        ASSERT_TRUE(landing);
        EXPECT_LT(glm::distance(*landing, c.target), 1e-3f);
    }
    // The throw flies 1.01 times the drawn arc: on flat ground 1.01 squared as far as the aim point.
    const auto aim = host::Ballistics::aimPointFor(Vec3(0, 1, 0), Vec3(0, 1, 10.201f), 1, -18);
    EXPECT_NEAR(aim->z, 10, 1e-3);
    // Far above the reach of any arc: no aim point.
    EXPECT_FALSE(host::Ballistics::aimPointFor(Vec3(0, 1, 0), Vec3(0, 40, 1), 1, -18));
}

// A run that cannot get on is a failure, not a hang: here a content folder without a level.
TEST(AutoplayerTest, ARunThatCannotGetOnFailsWithAReason) {
    const testing_support::ScratchDir dir("autoplay-stuck");
    host::HostOptions o;
    o.headless = true;
    o.autoplay = true;
    o.dataDir = dir.path;
    o.logToStderr = false;
    o.contentDir = std::filesystem::path(LOBSHOT_SOURCE_DIR) / "tests/fixtures/shooting";
    std::ostringstream out;
    host::Autoplayer player({.levels = 1, .out = &out, .levelLimit = 300, .idleLimit = 5});
    ASSERT_EQ(host::runHeadless(o, player.driver()), 0);
    EXPECT_EQ(player.finish(), 1);
    EXPECT_TRUE(player.failed());
    EXPECT_NE(out.str().find("autoplay failed: the game did not start for 5 s"), std::string::npos) << out.str();
    EXPECT_NEAR(player.simulatedSeconds(), 5, 0.1);
}

// The catalogue is the product: every level must be playable through the real input
// path, whatever the seed draws (key drops, moving variations).
TEST(AutoplayerTest, WinsEveryCatalogueLevelOrdinaryOnesWithinTheirBalls) {
    testing_support::TestEngine probe;
    const auto catalogue = Tolvan::ZovoDade::LevelManager::ReadCatalogue(probe.engine.content(), "catalogue.json");
    ASSERT_FALSE(catalogue.empty());
    int lockersOpened = 0;
    for (const std::uint32_t seed : {1u, 7u, 2024u}) {
        // A folder of its own: another checkout's run of this test may be playing at the same time.
        const testing_support::ScratchDir dir("autoplay-" + std::to_string(seed));
        host::HostOptions o;
        o.headless = true;
        o.autoplay = true;
        o.seed = seed;
        o.dataDir = dir.path;
        o.logToStderr = false;
        o.logFile = dir.path / "autoplay.log";
        std::ostringstream out;
        host::Autoplayer player({.levels = {}, .out = &out});
        ASSERT_EQ(host::runHeadless(o, player.driver()), 0);
        const int rc = player.finish();
        EXPECT_EQ(rc, 0) << out.str();
        std::set<int> played;
        for (const auto& r : player.records()) {
            played.insert(r.id);
            // Special levels too: the timed ones and the zombie waves are waited out, matches played.
            EXPECT_TRUE(r.won) << "seed " << seed << ", level " << r.id << "\n" << out.str();
            if (!r.ordinary && !r.match) continue;
            EXPECT_LE(r.balls, r.allowedBalls) << "seed " << seed << ", level " << r.id;
        }
        for (const auto& level : catalogue) EXPECT_TRUE(played.count(level.id)) << "seed " << seed << " never reached level " << level.id;
        // Keys are tapped off their baskets; a full holder's room is played through.
        EXPECT_GT(player.keysTapped(), 0) << "seed " << seed;
        lockersOpened += player.lockersOpened();
        // Every sixth win stops in the prize room: the drum and the crane take turns.
        EXPECT_GT(player.drumsPlayed(), 0) << "seed " << seed;
        EXPECT_GT(player.cranesPlayed(), 0) << "seed " << seed;
        // A content fault (a template renamed under its users) shows here first, as a logged error.
        std::ifstream log(*o.logFile);
        for (std::string line; std::getline(log, line);)
            EXPECT_TRUE(line.find("[error]") == std::string::npos && line.find("[warning]") == std::string::npos)
                << "seed " << seed << ": " << line;
    }
    EXPECT_GE(lockersOpened, 3);  // at least one run filled the holder and opened the room
}
