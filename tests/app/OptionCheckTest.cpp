/*
 * Checks that bad command-line options are turned down with a message before a run begins, and
 * that good ones pass. A table row edits a fresh HostOptions, using a scratch folder for the files
 * it needs, and gives a fragment of the refusal it expects; one parameterised test hands the
 * outcome to host::optionProblem and compares. A separate test does the same for the contents of
 * an input script, which is parsed as it is loaded.
 */
#include "app/host/OptionCheck.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <fstream>
#include <functional>

#include "app/host/InputScript.h"
#include "tests/support/ScratchDir.h"

using host::HostOptions;
using testing_support::ScratchDir;

namespace {

struct OptionCase {
    const char* name;
    std::function<void(HostOptions&, const std::filesystem::path& dir)> set;
    const char* problem;  // empty: accepted
};

const OptionCase kCases[] = {
    {"Defaults", [](HostOptions&, const auto&) {}, ""},
    {"SecondsNaN", [](HostOptions& o, const auto&) { o.seconds = std::nan(""); }, "--seconds must be"},
    {"SecondsNegative", [](HostOptions& o, const auto&) { o.seconds = -1; }, "--seconds must be"},
    {"FrameTimeNaN", [](HostOptions& o, const auto&) { o.frameTime = std::nanf(""); }, "--frame-time must be"},
    {"FramesNegative", [](HostOptions& o, const auto&) { o.frames = -2; }, "--frames must be"},
    {"ContentDirMissing", [](HostOptions& o, const auto& d) { o.contentDir = d / "nowhere"; }, "no such folder"},
    {"ContentDirWithoutBuildList", [](HostOptions& o, const auto& d) { o.contentDir = d; }, "not a content folder"},
    {"ContentDirOk",
     [](HostOptions& o, const auto& d) {
         // The temporary stream closes at the end of the statement, so the file is on disk before
         // the check looks for it.
         std::ofstream(d / "build.json") << "{}";
         o.contentDir = d;
     },
     ""},
    {"InputScriptIsAFolder", [](HostOptions& o, const auto& d) { o.inputScript = d; }, "must be a plain file"},
    {"InputScriptIsAPipe",
     [](HostOptions& o, const auto& d) {
         // Opening a pipe for reading normally blocks until a writer appears, so the refusal has
         // to rest on the file's type, not on an attempt to read it.
         ASSERT_EQ(::mkfifo((d / "fifo").c_str(), 0600), 0);
         o.inputScript = d / "fifo";
     },
     "must be a plain file"},
    {"InputScriptMissing", [](HostOptions& o, const auto& d) { o.inputScript = d / "none.jsonl"; }, "no such file"},
    {"LogFolderCannotBeMade",
     [](HostOptions& o, const auto& d) {
         // A plain file stands where a folder is needed, so creating sub beneath it fails whatever
         // the user's permissions.
         std::ofstream(d / "file") << "x";
         o.logFile = d / "file" / "sub" / "run.log";
     },
     "--log"},
    {"LogIsAFolder", [](HostOptions& o, const auto& d) { o.logFile = d; }, "is a folder"},
    {"SetWithoutValue",
     [](HostOptions& o, const auto&) {
         // With a sound entry first, this passes only if later entries are checked too and the
         // message names the bad one.
         o.setKeys = {"Diamonds=40", "Diamonds"};
     },
     "--set Diamonds: expected KEY=VALUE"},
    {"SetWithoutKey", [](HostOptions& o, const auto&) { o.setKeys = {"=40"}; }, "--set =40"},
    {"SetKeysAndValues",
     [](HostOptions& o, const auto&) {
         // A value may hold a further = or be empty; it is the key that must not be.
         o.setKeys = {"Diamonds=40", "Name=a=b", "Empty="};
     },
     ""},
    {"LogInANewFolder", [](HostOptions& o, const auto& d) { o.logFile = d / "logs" / "run.log"; }, ""},
};

class OptionCheck : public ::testing::TestWithParam<OptionCase> {};

}  // namespace

TEST_P(OptionCheck, RefusesWhatWouldHangAbortOrDoNothing) {
    ScratchDir dir("options");
    HostOptions o;
    o.headless = true;
    GetParam().set(o, dir.path);
    const std::string problem = host::optionProblem(o);
    // Searching for an empty string succeeds in any message, so accepted cases need their own
    // exact comparison.
    if (std::string(GetParam().problem).empty()) {
        EXPECT_EQ(problem, "");
    } else {
        EXPECT_NE(problem.find(GetParam().problem), std::string::npos) << problem;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, OptionCheck, ::testing::ValuesIn(kCases), [](const auto& info) { return std::string(info.param.name); });

TEST(InputScriptFile, ABadLineAnywhereIsRefusedBeforePlayAndAGoodFileLoads) {
    ScratchDir dir("script");
    const auto file = dir.path / "run.jsonl";
    std::ofstream(file) << "{\"t\": 0.5, \"key\": \"space\"}\n# a comment\n{\"t\": 1, \"touch\": \"down\", \"x\": 1, \"y\": 2}\n";
    EXPECT_FALSE(host::InputScript::load(file).finished());
    std::ofstream(file, std::ios::app) << "{\"t\": 0.2, \"key\": \"space\"}\n";
    try {
        host::InputScript::load(file);
        FAIL() << "expected the out-of-order line to be refused";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("run.jsonl: line 4: events must be in time order"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(host::InputScript::parse("", "empty").finished());
}
