#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/host/HeadlessRunner.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/ScriptedRun.h"

namespace {

// A swipe up as a finger makes it, one move a frame, in JSON lines of the input script.
std::string swipeUp(double t, float length) {
    std::ostringstream lines;
    auto touch = [&](double at, const char* phase, float y) {
        lines << nlohmann::json{{"t", at}, {"touch", phase}, {"x", 540}, {"y", y}}.dump() << "\n";
    };
    touch(t, "down", 300);
    for (int i = 1; i <= 8; ++i) touch(t + i / 60.0, "move", 300 + length * static_cast<float>(i) / 8);
    touch(t + 9.5 / 60.0, "up", 300 + length);
    return lines.str();
}

}  // namespace

// A match won by one serve through the headless runner: the store ends with the next level and
// the diamonds the match paid, a serve's outside bonus levels, the bonus pay-out in them.
TEST(MatchRunTest, AMatchWonBySwipesAdvancesTheLevelAndKeepsItsDiamonds) {
    struct Case {
        int level;
        int diamonds;
        int bonusMax;
    };
    for (const Case c : {Case{18, 1, 0}, Case{34, 1, 1}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        testing_support::ScratchDir dir("match-run");
        const auto script = dir.path / "run.jsonl";
        std::ofstream(script) << swipeUp(2.0, 400) << nlohmann::json{{"t", 12.0}, {"press", "UI/GameWinUI/Panel/NextLevel"}}.dump() << "\n";

        host::HostOptions o = testing_support::headlessRunIn(dir.path);
        o.fromLevel = c.level;
        o.inputScript = script;
        o.seconds = 13;
        const auto [rc, printed, log] = testing_support::runCaptured(o);
        ASSERT_EQ(rc, 0);
        const auto store = nlohmann::json::parse(printed);
        EXPECT_EQ(store.value("Level", -1), c.level + 1) << printed << log;
        EXPECT_EQ(store.value("GlobalLevelCounter", -1), c.level + 1) << printed;
        EXPECT_EQ(store.value("Diamonds", -1), c.diamonds) << printed;
        EXPECT_EQ(store.value("Bonus max", 0), c.bonusMax) << printed;
        EXPECT_NE(log.find("GameEnd win hit target 0"), std::string::npos) << log;
        EXPECT_EQ(log.find("error: "), std::string::npos) << log;
    }
}
