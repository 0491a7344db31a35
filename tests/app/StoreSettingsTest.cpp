// --set KEY=VALUE seeds the save with the type the game itself would have written.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/host/HeadlessRunner.h"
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
