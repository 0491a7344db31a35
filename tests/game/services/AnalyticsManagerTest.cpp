/*
 * Runs AnalyticsManager with the JSON-lines writer on a scratch folder and reads the file back to
 * see what was recorded. The fixture sets the state folder and a fixed clock first; run() then
 * installs the writer, adds the managers and steps a few frames, so the launch event is written
 * before a test reports more. The last test starts a whole GameHost with its own data folder
 * instead.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/host/GameHost.h"
#include "engine/platform/JsonlAnalytics.h"
#include "engine/platform/Settings.h"
#include "game/services/AnalyticsManager.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/TestEngine.h"

using testing_support::ScratchDir;
using testing_support::TestEngine;

namespace {

// A constant time lets the launch line be compared as a whole, its time field included.
struct FixedClock : engine::WallClock {
    std::int64_t nowUnixSeconds() override { return 1700000000; }  // 2023-11-14T22:13:20Z
};

// Points the state folder at a scratch folder for one test.
struct AnalyticsRun : ::testing::Test {
    ScratchDir dir{"analytics"};
    TestEngine t;
    std::filesystem::path file = dir.path / "state" / "analytics.jsonl";

    void SetUp() override {
        ::setenv("LOBSHOT_STATE_DIR", (dir.path / "state").c_str(), 1);
        t.engine.platform().clock = std::make_unique<FixedClock>();
    }
    // The variable belongs to the whole process, so it is cleared to keep it from reaching later
    // tests.
    void TearDown() override { ::unsetenv("LOBSHOT_STATE_DIR"); }

    // A missing file gives an empty list, while a line that is not valid JSON makes parse() throw
    // and fails the test.
    std::vector<nlohmann::json> lines() const {
        std::vector<nlohmann::json> out;
        std::ifstream in(file);
        for (std::string l; std::getline(in, l);) out.push_back(nlohmann::json::parse(l));
        return out;
    }
    void run(int managers) {
        engine::JsonlAnalytics::install(t.engine);
        for (int i = 0; i < managers; ++i) t.engine.createObject("Analytics").addComponent<AnalyticsManager>();
        t.frames(3);
    }
};

}  // namespace

TEST_F(AnalyticsRun, ARunRecordsTheLaunch) {
    run(1);
    const auto l = lines();
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0], (nlohmann::json{{"status", "start"}, {"name", "Game Launched"}, {"time", "2023-11-14T22:13:20Z"}}));
}

TEST_F(AnalyticsRun, StagesReportCompleteAndFail) {
    run(1);
    AnalyticsManager::instance()->ReportEventComplete("Level 3");
    AnalyticsManager::instance()->ReportEventFail("Level 4");
    const auto l = lines();
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[1]["status"], "complete");
    EXPECT_EQ(l[1]["name"], "Level 3");
    EXPECT_EQ(l[2]["status"], "fail");
    EXPECT_EQ(l[2]["name"], "Level 4");
}

TEST_F(AnalyticsRun, SwitchedOffNothingIsWritten) {
    engine::Settings::current().analytics = false;
    run(1);
    AnalyticsManager::instance()->ReportEventComplete("Level 3");
    EXPECT_FALSE(std::filesystem::exists(file));
    // Not even the folder is created while analytics are off.
    EXPECT_FALSE(std::filesystem::exists(file.parent_path()));
}

TEST_F(AnalyticsRun, ASecondManagerWarnsOnceAndBothReportTheLaunch) {
    run(2);
    EXPECT_EQ(t.log().count(engine::LogLevel::Warning, "AnalyticsManager"), 1);
    EXPECT_EQ(AnalyticsManager::instance()->gameObject().name(), "Analytics");
    EXPECT_EQ(AnalyticsManager::instance().get(), t.engine.findObjectsOfType<AnalyticsManager>().front());
    EXPECT_EQ(lines().size(), 2u);
}

// A run given its own data folder keeps its events there and leaves the user's state folder alone.
TEST_F(AnalyticsRun, ARunWithItsOwnDataFolderWritesOnlyThere) {
    host::HostOptions o;
    o.headless = true;
    o.logToStderr = false;
    o.dataDir = dir.path / "data";
    host::GameHost game(o);
    for (int i = 0; i < 30; ++i) game.frame(1.0f / 60);
    // The host is shut down before the files are checked.
    game.shutdown();
    EXPECT_TRUE(std::filesystem::exists(dir.path / "data" / "analytics.jsonl"));
    // The environment variable still names this folder, so its absence shows that the data folder
    // took precedence.
    EXPECT_FALSE(std::filesystem::exists(dir.path / "state"));
}
