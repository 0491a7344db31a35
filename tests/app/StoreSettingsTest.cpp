// What a run starts from: --set KEY=VALUE seeds the save with the type the game itself would have
// written, and a run given its own folder takes its settings from there.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "app/host/GameHost.h"
#include "app/host/HeadlessRunner.h"
#include "engine/platform/Settings.h"
#include "tests/support/EnvScope.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/ScriptedRun.h"

namespace {
const char* kind(const nlohmann::json& j) {
    return j.is_string() ? "text" : j.is_number_float() ? "float" : j.is_number_integer() ? "int" : "other";
}
}  // namespace

TEST(StoreSettingsTest, EachValueIsSavedAsTheTypeItReadsAs) {
    testing_support::ScratchDir dir("store-settings");
    host::HostOptions o = testing_support::headlessRunIn(dir.path);
    o.frames = 1;
    o.setKeys = {"Diamonds=40", "Diamonds=45", "Volume=0.5", "Audio=-1", "IsLockerSceneReady=true", "Name=a=b", "Empty="};
    const auto run = testing_support::runCaptured(o);
    ASSERT_EQ(run.rc, 0);
    const std::string& printed = run.printed;
    const auto store = nlohmann::json::parse(printed.substr(printed.find('{')));
    struct Case {
        const char* key;
        nlohmann::json value;
    } cases[] = {
        {"Diamonds", 45},  // the last one given wins
        {"Volume", 0.5},  {"Audio", -1}, {"IsLockerSceneReady", "true"},
        {"Name", "a=b"},  {"Empty", ""},  // a number past an int is refused before the run (RunnerToolsTest)
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(store.contains(c.key)) << c.key << " " << printed;
        EXPECT_EQ(store[c.key], c.value) << c.key;
        EXPECT_STREQ(kind(store[c.key]), kind(c.value)) << c.key;
    }
}

// The window keeps its size in the same file it reads it from, so a run in a folder of its own
// (window-play, a test) neither follows nor changes the player's window.
TEST(StoreSettingsTest, ARunGivenAFolderReadsItsSettingsThereAndLeavesTheUsersAlone) {
    testing_support::ScratchDir dir("run-settings");
    std::filesystem::create_directories(dir.path / "user/lobshot");
    std::filesystem::create_directories(dir.path / "run");
    std::ofstream(dir.path / "user/lobshot/settings.json") << "{ broken";  // read, it would log an error
    std::ofstream(dir.path / "run/settings.json") << R"({"window": {"width": 600, "height": 1000}})";
    const auto user = (dir.path / "user").string();
    const testing_support::EnvScope env{{"LOBSHOT_CONFIG_DIR", nullptr}, {"XDG_CONFIG_HOME", user.c_str()}};
    host::HostOptions o = testing_support::headlessRunIn(dir.path / "run");
    host::GameHost game(o);
    const auto& settings = game.engine().system<engine::Settings>();
    EXPECT_EQ(settings.windowWidth, 600);
    EXPECT_EQ(settings.windowHeight, 1000);
    EXPECT_EQ(engine::Settings::userFile(game.engine()), dir.path / "run/settings.json");
    game.shutdown();
    EXPECT_EQ(testing_support::readLog(o).find("user/lobshot"), std::string::npos) << testing_support::readLog(o);
}
