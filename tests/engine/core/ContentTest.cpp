/*
 * Writes broken templates and scenes to a scratch folder and checks how the loader reports them.
 * Instantiating a bad template throws a ContentError that carries the file, the place within it
 * and the problem, whereas a bad or missing scene is logged as an error when the next frame has
 * run. In both, nothing from the broken file may be left standing. One further test asks the
 * component registry directly how it resolves a short name that two types share.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <algorithm>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentLoader.h"
#include "tests/engine/core/Recorder.h"
#include "tests/support/TestEngine.h"
#include "tests/support/ParamName.h"

using testing_support::TestEngine;

namespace {
// Writes one template into a scratch content folder and tries to instantiate it.
struct BadContent : ::testing::TestWithParam<std::pair<std::string, std::string>> {};

// The process id in the name keeps test processes running side by side out of each other's files.
// Within one process the tests get the same folder, so a test that removes it relies on the next
// call to create it again. Each stream is a temporary that closes at the end of its statement, so
// the files are complete before an engine reads them.
std::filesystem::path scratch() {
    auto dir = std::filesystem::temp_directory_path() / ("lobshot-content-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "templates");
    std::ofstream(dir / "build.json") << R"({"scenes": ["Broken"]})";
    // A valid template for the cases whose fault lies only in how a parent uses it.
    std::ofstream(dir / "templates/ok.json") << R"({"name": "Ok", "components": [{"type": "Recorder", "value": 1}]})";
    return dir;
}
}  // namespace

TEST_P(BadContent, OneErrorNamingFilePlaceAndProblem) {
    const auto& [text, expected] = GetParam();
    auto dir = scratch();
    std::ofstream(dir / "templates/bad.json") << text;
    TestEngine t(1, dir);
    // The second try builds from what the first kept of the file: the same error, nothing built.
    std::string first;
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            t.engine.instantiate("templates/bad.json");
            FAIL() << "expected a content error";
        } catch (const engine::ContentError& e) {
            // The file named is the one asked for, even when the fault concerns a child template:
            // a missing templates/missing.json is reported against bad.json, at the child that
            // refers to it.
            EXPECT_EQ(e.file(), "templates/bad.json");
            // Only a fragment is compared, so a case may leave out the start of the path, as
            // "value: expected a whole number, found a text" does.
            EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
            if (attempt == 0) first = e.what();
            // Trivially true on the first attempt; on the second it demands the same message word
            // for word.
            EXPECT_EQ(e.what(), first);
        }
        // X is the name used by the broken templates, so finding it would mean a half-built object
        // was left behind.
        EXPECT_TRUE(t.engine.objects().empty() || t.engine.find("X") == nullptr);
    }
    std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(
    Loader, BadContent,
    ::testing::Values(
        std::pair{std::string(R"({"name": "X", "components": [)"), std::string("line 1: syntax error")},
        std::pair{std::string(R"({"name": "X", "components": [{"type": "NoSuchThing"}]})"),
                  std::string("components[0](NoSuchThing): unknown component type 'NoSuchThing'")},
        std::pair{std::string(R"({"name": "X", "components": [{"type": "Recorder", "valu": 1}]})"),
                  std::string("components[0](Recorder).valu: unknown field 'valu' of Recorder")},
        std::pair{std::string(R"({"name": "X", "components": [{"type": "Recorder", "value": "one"}]})"),
                  std::string("value: expected a whole number, found a text")},
        // Fields are read in file order: a bad value before an unknown field is the error.
        std::pair{std::string(R"({"name": "X", "components": [{"type": "Recorder", "value": 1.5, "zzz": 1}]})"),
                  std::string("components[0](Recorder).value: expected a whole number, found a number")},
        // What the first try read well it keeps; what follows still fails as before.
        std::pair{std::string(R"({"name": "X", "position": [1, 2, 3], "scale": "big"})"),
                  std::string("scale: expected [x, y, z], found a text")},
        std::pair{std::string(R"({"name": "X", "components": [{"type": "Recorder", "value": 2, "enabled": false, "zzy": 1}]})"),
                  std::string("components[0](Recorder).zzy: unknown field 'zzy' of Recorder")},
        std::pair{std::string(R"({"name": "X", "components": [{"type": "LineRenderer", "positions": [[0, 0, 0], [1, "a", 0]]}]})"),
                  std::string("components[0](LineRenderer).positions[1]: expected [x, y, z], found a list")},
        std::pair{std::string(R"({"name": "X", "components": [{"type": "MeshRenderer", "materials": [{"unlit": true}, {"colour": 1}]}]})"),
                  std::string("components[0](MeshRenderer).materials[1].colour: unknown field 'colour'")},
        // A template fine on its own, wrong only where a second use overrides it.
        std::pair{std::string(R"({"name": "X", "children": [{"template": "templates/ok.json"},
                  {"template": "templates/ok.json", "components": [{"type": "Recorder", "value": true}]}]})"),
                  std::string("children[1].template.components[0](Recorder).value: expected a whole number, found true/false")},
        std::pair{std::string(R"({"name": "X", "children": [{"template": "templates/ok.json", "overrides": {"": 5}}]})"),
                  std::string("children[0].template.overrides: expected an object of keys, found a whole number")},
        std::pair{std::string(R"({"name": "X", "components": [{"type": "Recorder", "other": "@X/Nope"}]})"),
                  std::string("reference '@X/Nope' points at no object")},
        std::pair{std::string(R"({"name": "X", "children": [{"template": "templates/missing.json"}]})"),
                  std::string("children[0].template: template 'templates/missing.json' does not exist")},
        std::pair{std::string(R"({"name": "X", "colour": 1})"), std::string("unknown key 'colour'")},
        // Two registered types answer to "Cup": no silent pick.
        std::pair{std::string(R"({"name": "X", "components": [{"type": "Cup"}]})"), std::string("component type 'Cup' is ambiguous (")},
        // A button's operations are checked when the file loads, not at the first press.
        std::pair{std::string(R"({"name": "X", "components": [{"type": "Recorder"},
                  {"type": "Button", "onClick": [{"target": "@X", "method": "Nope"}]}]})"),
                  std::string("onClick[0].target: reference '@X' has no component with the operation 'Nope'")},
        std::pair{std::string(R"({"name": "X", "components": [{"type": "Recorder"},
                  {"type": "Button", "onClick": [{"target": "@X", "component": "Recorder", "method": "Nope"}]}]})"),
                  std::string("has no operation 'Nope' on its Recorder")},
        std::pair{std::string(R"({"name": "X", "components": [
                  {"type": "Button", "onClick": [{"target": "@X", "component": "Recorder", "method": "Nope"}]}]})"),
                  std::string("reference '@X' has no Recorder")}),
    // Named by the problem the loader must report.
    [](const auto& info) { return testing_support::paramName(info.param.second.substr(info.param.second.rfind(':') + 1)); });

TEST(ContentTest, SharedShortNamesNeedTheFullNameOrTheGlobalPrefix) {
    auto& registry = engine::ComponentRegistry::global();
    // Tells the two reasons for a null result apart: a name shared by several types, or one that
    // no type has.
    bool ambiguous = false;
    EXPECT_EQ(registry.find("Cup", &ambiguous), nullptr);
    EXPECT_TRUE(ambiguous);
    auto owners = registry.owners("Cup");
    // Sorted so the comparison does not depend on the order in which the types were registered.
    std::sort(owners.begin(), owners.end());
    EXPECT_EQ(owners, (std::vector<std::string>{"Cup", "Tolvan.ZovoDade.Cup"}));
    // The leading :: picks the type whose full name is just Cup, with no namespace in front.
    const auto* trophy = registry.find("::Cup", &ambiguous);
    const auto* target = registry.find("Tolvan.ZovoDade.Cup", &ambiguous);
    ASSERT_TRUE(trophy && target);
    // The flag was true after the first lookup, so this also shows that a successful find clears
    // it.
    EXPECT_FALSE(ambiguous);
    EXPECT_EQ(trophy->fullName, "Cup");
    EXPECT_NE(trophy, target);
    EXPECT_EQ(registry.find("::Tolvan.ZovoDade.Cup"), target);  // the prefix is harmless on a full name
    EXPECT_EQ(registry.find("::Nope"), nullptr);
}

TEST(ContentTest, BrokenSceneLogsOneErrorAndBuildsNothing) {
    auto dir = scratch();
    std::filesystem::create_directories(dir / "scenes");
    // The first object is valid and comes before the broken one, so its absence below shows that
    // one bad object rejects the whole scene.
    std::ofstream(dir / "scenes/Broken.json") << R"({"objects": [{"name": "Ok"}, {"name": "Bad", "components": [{"type": "Nope"}]}]})";
    TestEngine t(1, dir);
    t.engine.scenes().loadScene("Broken");
    t.frames(1);
    EXPECT_EQ(t.errors(), 1) << t.logText();
    // The path gives the object's index and name, then the component's index and type.
    EXPECT_TRUE(t.log().contains("scenes/Broken.json: objects[1](Bad).components[0](Nope)"));
    EXPECT_EQ(t.engine.find("Ok"), nullptr);
    std::filesystem::remove_all(dir);
}

TEST(ContentTest, MissingSceneIsAnErrorNotACrash) {
    TestEngine t(1, scratch());
    t.engine.scenes().loadScene("Nowhere");
    // The error is counted only after a frame has run; loadScene itself is not expected to throw.
    t.frames(1);
    EXPECT_EQ(t.errors(), 1);
}
