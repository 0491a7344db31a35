/*
 * Checks how Settings are put together from three layers: a defaults file, a user file and
 * environment variables, with the later ones winning. The SettingsLayers fixture writes the files
 * to a scratch folder and looks variables up in a map, so the real environment plays no part. The
 * layers fail differently: a bad user file is ignored as a whole, while a bad variable costs only
 * its own field. Either way one error is logged, and the tests check its wording and that the SDK
 * key is not in it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>

#include <sys/stat.h>

#include "engine/core/Engine.h"
#include "engine/platform/Settings.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/TestEngine.h"

using engine::AdErrorCode;
using engine::LogLevel;
using engine::Settings;
using testing_support::ScratchDir;
using testing_support::TestEngine;

namespace {

struct SettingsLayers : ::testing::Test {
    TestEngine t;
    ScratchDir dir{"settings"};
    std::map<std::string, std::string> env;

    Settings load(const std::string& userText) {
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before Settings reads it.
        std::ofstream(dir.path / "defaults.json") << R"({"storeLink": "https://store.example/more", "houseAds": {"fillRate": 0.5}})";
        // An empty text writes nothing and also removes nothing, so a user.json from an earlier
        // call, or one placed by the test, is still read.
        if (!userText.empty()) std::ofstream(dir.path / "user.json") << userText;
        // Lets errors() count this load alone, which the tests that load in a loop depend on.
        t.log().clearCaptured();
        return Settings(t.engine, {dir.path / "defaults.json", dir.path / "user.json", [this](const char* name) -> const char* {
                                       auto it = env.find(name);
                                       // nullptr means not set, as with getenv. Otherwise the
                                       // pointer leads into `env`, so it holds only while that
                                       // entry is unchanged.
                                       return it == env.end() ? nullptr : it->second.c_str();
                                   }});
    }
};

}  // namespace

TEST(Settings, TheShippedDefaultsHoldNoKeyAndNoUnitIds) {
    TestEngine t;
    // No user file and no variable lookup are given, so the result depends on the shipped file
    // alone.
    Settings s(t.engine, {std::filesystem::path(LOBSHOT_SOURCE_DIR) / "content/settings.json", {}, {}});
    EXPECT_EQ(t.errors(), 0) << t.logText();
    EXPECT_TRUE(s.adsSdkKey.empty());
    for (const auto* units : {&s.androidUnits, &s.iosUnits})
        for (const auto* id : {&units->banner, &units->interstitial, &units->rewarded, &units->rewardedInterstitial, &units->mrec})
            EXPECT_TRUE(id->empty());
    EXPECT_TRUE(s.analytics);
    EXPECT_EQ(s.adUnitSet, "android");
}

// fillRate is set in every layer, 0.5, then 0.75, then 0.25, and the last one stands. Layers merge
// field by field: the user file leaves storeLink out and the default survives. A list in a
// variable is split at commas, and the space after one does not matter.
TEST_F(SettingsLayers, LaterLayersWin) {
    env = {{"LOBSHOT_ANALYTICS", "0"},
           {"LOBSHOT_HOUSE_ADS_FILL_RATE", "0.25"},
           {"LOBSHOT_HOUSE_ADS_LOAD_ERRORS", "NoFill, NetworkError"},
           {"LOBSHOT_ADS_IOS_REWARDED_INTERSTITIAL", "ios-ri"}};
    Settings s = load(R"({"ads": {"sdkKey": "k-user", "android": {"rewarded": "a-rw"}}, "houseAds": {"fillRate": 0.75},
                          "window": {"width": 720, "height": 1280}})");
    EXPECT_EQ(t.errors(), 0) << t.logText();
    EXPECT_EQ(s.storeLink, "https://store.example/more");  // defaults file
    EXPECT_EQ(s.adsSdkKey, "k-user");                      // user file
    EXPECT_EQ(s.androidUnits.rewarded, "a-rw");
    EXPECT_EQ(s.windowWidth, 720);
    EXPECT_FLOAT_EQ(s.houseAds.fillRate, 0.25f);  // environment
    EXPECT_FALSE(s.analytics);
    EXPECT_EQ(s.houseAds.loadErrors, (std::vector<AdErrorCode>{AdErrorCode::NoFill, AdErrorCode::NetworkError}));
    EXPECT_EQ(s.iosUnits.rewardedInterstitial, "ios-ri");
}

TEST_F(SettingsLayers, ABadUserFileGivesOneErrorNamingFileAndFieldAndIsIgnoredWhole) {
    // The number rows fail for different reasons. 1e999 is too big even for a double, 1e300 fits a
    // double but not a float, and 4294967297 is 2^32 + 1, which cut to 32 bits would become a
    // harmless-looking 1.
    const std::vector<std::pair<std::string, std::string>> cases{
        {R"({"storeLink": "https://x.example", "analytics": "maybe"})", "user.json: analytics: expected true or false"},
        {R"({"houseAds": {"fillRate": 1.5}})", "user.json: houseAds.fillRate: must be between"},
        {R"({"houseAds": {"loadErrors": ["NoFil"]}})", "user.json: houseAds.loadErrors[0]: unknown value 'NoFil'"},
        {R"({"ads": {"android": {"banner": 12}}})", "user.json: ads.android.banner: expected a text"},
        {R"({"ads": {"unitSet": "windows"}})", "user.json: ads.unitSet: must be \"android\" or \"ios\""},
        {R"({"window": {"width": 0}})", "user.json: window.width: must be at least 1"},
        {R"({"analytcs": false})", "user.json: analytcs: unknown field"},
        {R"({"ads": 3})", "user.json: ads: expected an object"},
        {R"({"storeLink": "https://x.example",)", "user.json: not valid JSON"},
        {R"({"houseAds": {"fillRate": 1e999}})", "user.json: fillRate: a number out of range"},
        {R"({"window": {"width": 4294967297}})", "user.json: window.width: number 4294967297 is out of range"},
        {R"({"houseAds": {"videoSeconds": 1e300}})", "user.json: houseAds.videoSeconds: number 1e+300 is out of range"},
    };
    for (const auto& [text, expected] : cases) {
        Settings s = load(text);
        ASSERT_EQ(t.errors(), 1) << text << "\n" << t.logText();
        EXPECT_TRUE(t.log().contains(expected)) << t.logText();
        // The first row has a valid storeLink next to its bad field, and even that must not be
        // taken over.
        EXPECT_EQ(s.storeLink, "https://store.example/more") << text;
        EXPECT_FLOAT_EQ(s.houseAds.fillRate, 0.5f) << text;
        EXPECT_TRUE(s.analytics) << text;
    }
}

// A folder would read as nothing and a pipe would wait forever for a writer.
TEST_F(SettingsLayers, AUserPathThatIsNoPlainFileIsReportedWithoutBeingOpened) {
    for (const auto& make :
         std::vector<std::function<void(const std::filesystem::path&)>>{[](const auto& p) { std::filesystem::create_directories(p); },
                                                                        [](const auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }}) {
        // Clears away what the previous round put there, since a pipe cannot be made where a
        // folder stands.
        std::filesystem::remove_all(dir.path / "user.json");
        make(dir.path / "user.json");
        Settings s = load("");
        ASSERT_EQ(t.errors(), 1) << t.logText();
        EXPECT_TRUE(t.log().contains("user.json: is not a plain file; using the defaults")) << t.logText();
        EXPECT_EQ(s.storeLink, "https://store.example/more");
    }
}

// Unlike the user file, variables are judged one at a time. The width keeps its built-in 540, as
// no file here sets it, and the store link still comes from the environment.
TEST_F(SettingsLayers, ABadVariableIsReportedAndTheOthersStillApply) {
    env = {{"LOBSHOT_WINDOW_WIDTH", "wide"}, {"LOBSHOT_STORE_LINK", "https://env.example"}};
    Settings s = load("");
    EXPECT_EQ(t.errors(), 1);
    EXPECT_TRUE(t.log().contains("LOBSHOT_WINDOW_WIDTH: expected a whole number")) << t.logText();
    EXPECT_EQ(s.windowWidth, 540);
    EXPECT_EQ(s.storeLink, "https://env.example");
}

TEST_F(SettingsLayers, TheSdkKeyNeverReachesTheLog) {
    const std::string key = "sk-4c1d-secret";
    // Three ways an error could quote the key: a wrong field beside it, JSON that breaks off right
    // after it, and the key itself given as a list.
    for (const std::string& text : {R"({"ads": {"sdkKey": ")" + key + R"(", "unitSet": 5}})", R"({"ads": {"sdkKey": ")" + key + R"(")",
                                    R"({"ads": {"sdkKey": [")" + key + R"("]}})"}) {
        load(text);
        EXPECT_EQ(t.errors(), 1) << text;
        EXPECT_FALSE(t.log().contains(key)) << t.logText();
    }
    env = {{"LOBSHOT_ADS_SDK_KEY", key}};
    // user.json from the last round is still in place, so this load reports an error too. The key
    // comes from the variable, and the log must stay free of it here as well.
    EXPECT_EQ(load("").adsSdkKey, key);
    EXPECT_FALSE(t.log().contains(key));
}

TEST(Settings, EachEngineHasItsOwn) {
    {
        TestEngine a;
        // Changed through current() and not through `a`, to show that the change stays with the
        // engine that was running and does not reach the next one.
        Settings::current().storeLink = "changed";
        EXPECT_EQ(&Settings::current(), &a.engine.system<Settings>());
    }
    TestEngine b;
    EXPECT_NE(Settings::current().storeLink, "changed");
}
