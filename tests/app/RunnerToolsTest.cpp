/*
 * Checks what the host does around a headless run: turning options into store values, refusing bad
 * options and scripts, throwing at aimed points and playing back a recording. The first tests call
 * the option and script readers directly and compare the values or the error text. The aiming test
 * goes through a whole run and judges it by its exit code, its log and the store it prints as
 * JSON. The last test writes a recording and feeds it back frame by frame. No state passes between
 * tests: each one builds its own options, store, scratch folder or engine.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/host/HeadlessRunner.h"
#include "app/host/InputRecorder.h"
#include "app/host/InputScript.h"
#include "app/host/OptionCheck.h"
#include "app/host/StoreSeed.h"
#include "app/host/TargetSpot.h"
#include "engine/store/Store.h"
#include "game/core/Cup.h"
#include "tests/game/core/LevelFixture.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/ScriptedRun.h"
#include "tests/support/TestEngine.h"

namespace {

using host::HostOptions;

// --set reads JSON where it is JSON and a bare word as a text; the store keeps what it can hold.
TEST(RunnerToolsTest, SeedsBecomeTheStoreTypesTheyName) {
    HostOptions o;
    // Ace is not valid JSON, so it is taken as a bare word, while the quotes around 21 make it a
    // JSON text instead of a number. The boolean is read back as the text "false".
    o.setKeys = {"Level=21", "SpinFloat=0.5", "Name=Ace", "Quoted=\"21\"", "Sound=false", "Empty="};
    auto store = engine::Store::open(":memory:");
    host::applyStoreSeed(*store, host::readStoreSeed(o));
    EXPECT_EQ(store->getInt("Level", 0), 21);
    EXPECT_FLOAT_EQ(store->getFloat("SpinFloat", 0), 0.5f);
    EXPECT_EQ(store->getString("Name", ""), "Ace");
    EXPECT_EQ(store->getString("Quoted", ""), "21");
    EXPECT_EQ(store->getString("Sound", ""), "false");
    // The fallback differs from the expected empty text, so a key that was dropped cannot pass for
    // one saved empty.
    EXPECT_EQ(store->getString("Empty", "x"), "");
}

TEST(RunnerToolsTest, BadSeedsAreRefusedBeforeTheRunNamingWhere) {
    testing_support::ScratchDir dir("runner-tools");
    // The stream is a temporary, so the file is flushed and closed at the end of its statement,
    // before the path is handed out for reading.
    const auto file = [&](const char* name, const char* text) {
        std::ofstream(dir.path / name) << text;
        return dir.path / name;
    };
    const struct {
        const char* name;
        std::vector<std::string> sets;
        std::optional<std::filesystem::path> store;
        const char* says;
    } cases[] = {
        {"NoEquals", {"Level"}, {}, "--set Level: expected KEY=VALUE"},
        {"NoKey", {"=3"}, {}, "a key needs a name"},
        {"AList", {"X=[1,2]"}, {}, "'X' must be a number, a text, true or false"},
        {"TooBig", {"X=99999999999"}, {}, "'X' is out of the range"},
        {"MissingFile", {}, dir.path / "none.json", "cannot be read"},
        {"NotJson", {}, file("bad.json", "{\"Level\": "), "not JSON"},
        {"NotAnObject", {}, file("list.json", "[1]"), "must be one object"},
        {"NestedValue", {}, file("nested.json", "{\"Level\": {\"a\": 1}}"), "'Level' must be"},
    };
    for (const auto& c : cases) {
        HostOptions o;
        o.setKeys = c.sets;
        o.storeFile = c.store;
        // Only a fragment of the message is compared. An accepted option yields an empty text,
        // which contains no fragment and so fails here.
        EXPECT_NE(host::optionProblem(o).find(c.says), std::string::npos) << c.name << ": " << host::optionProblem(o);
    }
    HostOptions fine;
    fine.storeFile = file("ok.json", "{\"Level\": 3, \"SpinFloat\": 0.4, \"Name\": \"x\"}");
    fine.setKeys = {"Level=4"};
    EXPECT_EQ(host::optionProblem(fine), "");
    const auto seed = host::readStoreSeed(fine);
    // Three keys from the file and one from --set make four: Level is listed twice, not merged, so
    // the order of the entries decides its value.
    ASSERT_EQ(seed.size(), 4u);
    EXPECT_EQ(seed.back().second, 4);  // --set comes after the file and wins
}

// A script's new events are checked with the others: the line and the problem.
TEST(RunnerToolsTest, ScriptEventsAreCheckedLineByLine) {
    const struct {
        const char* line;
        const char* says;
    } cases[] = {
        {R"({"t": 1, "snapshot": 3})", "\"snapshot\" needs a label"},
        {R"({"t": 1, "inspect": ""})", "\"inspect\" needs an object path"},
        {R"({"t": 1, "frame": 0, "x": 0, "y": 0})", "more than 0 and at most 1 second"},
        {R"({"t": 1, "frame": 0.016})", "needs the pointer's numbers"},
        {R"({"t": 1, "frame": 0.016, "x": 0, "y": 0, "keys": ["hyper"]})", "unknown key \"hyper\""},
        {R"({"t": 1, "frame": 0.016, "x": 0, "y": 0, "w": 540})", "two whole numbers"},
        {R"({"t": 1, "aim": [1, 2]})", "\"aim\" needs a world point [x, y, z]"},
        {R"({"t": 1, "aim": [1, "2", 3]})", "\"aim\" needs a world point [x, y, z]"},
        {R"({"t": 1, "wave": 1})", "an event is a \"touch\""},
    };
    for (const auto& c : cases) {
        try {
            host::InputScript::parse(std::string("# a comment\n") + c.line + "\n", "s.jsonl");
            ADD_FAILURE() << c.line << " was accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("s.jsonl: line 2: "), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
    EXPECT_TRUE(host::InputScript::parse(R"({"t": 0, "frame": 0.016, "x": 1, "y": 2, "down": true, "keys": ["p"]})", "r").framed());
    EXPECT_FALSE(host::InputScript::parse(R"({"t": 0, "snapshot": "start"})", "s").framed());
    // Walks the enum from 0 up to Count, so a key whose name is missing or shared with another
    // fails the round trip.
    for (int k = 0; k < static_cast<int>(engine::Key::Count); ++k)
        EXPECT_EQ(host::keyByName(host::keyName(static_cast<engine::Key>(k))), static_cast<engine::Key>(k));
}

// Two aimed throws at the two cups of level 3 win it; aims the controller cannot throw are
// refused by line, and throw nothing.
TEST(RunnerToolsTest, AimedThrowsAtTheCupsWinTheLevel) {
    // The points are copied out because the cups belong to the level fixture, which is gone at the
    // end of the block.
    std::vector<engine::Vec3> cups;
    {
        level_testing::Levels l(1, std::filesystem::path());  // the game's own levels
        l.loadLevel(3);
        for (auto* cup : l.t.engine.findObjectsOfType<Tolvan::ZovoDade::Cup>()) cups.push_back(host::spotOf(*cup).point);
    }
    ASSERT_EQ(cups.size(), 2u);
    testing_support::ScratchDir dir("aimed-throws");
    testing_support::Script s;
    // Log messages number the script's lines in the order of these calls, so an event added above
    // would shift the numbers expected below.
    s.aim(0.1, cups[0]);                    // line 1: the ball is not handed over yet
    s.aim(1.4, engine::Vec3(0, 0.6f, 60));  // line 2: past the far bound
    s.aim(1.6, cups[0]);
    s.aim(4.0, cups[1]);
    s.press(12.0, "UI/GameWinUI/Panel/NextLevel");  // it comes 4 s after the win screen
    host::HostOptions o = s.run(dir.path, 13);
    // Must be the level the cup points were measured in, or the throws would aim at the wrong
    // places.
    o.fromLevel = 3;
    const auto [rc, printed, log] = testing_support::runCaptured(o);
    // The exit code stays 0 although two aims are refused: a refused aim is logged and the run
    // goes on.
    ASSERT_EQ(rc, 0);
    EXPECT_NE(log.find("Input script: line 1: cannot aim at ("), std::string::npos) << log;
    EXPECT_NE(log.find("no ball waits to be aimed"), std::string::npos) << log;
    EXPECT_NE(log.find("Input script: line 2: cannot aim at (0, 0.6, 60): no throw within the aim bounds comes down there"),
              std::string::npos)
        << log;
    const auto store = nlohmann::json::parse(printed);
    EXPECT_EQ(store.value("Level", -1), 4) << printed << log;
    EXPECT_EQ(store.value("GlobalLevelCounter", -1), 4) << printed;
    EXPECT_EQ(log.find("error: "), std::string::npos) << log;
}

// A window frame that stalls (the machine busy) is recorded as the frame the engine stepped, so
// the recording still plays back instead of being refused.
TEST(RunnerToolsTest, ARecordingOfAStalledFramePlaysBack) {
    testing_support::ScratchDir dir("stalled-frame");
    testing_support::TestEngine t;
    {
        host::InputRecorder recorder(dir.path / "rec.jsonl", 1);
        recorder.frame(t.engine, 0, 1.0f / 60.0f);
        // Written as it came, 2.5 s would break the script's limit of 1 second per frame. Playback
        // is expected to give Clock::kMaxDeltaTime instead.
        recorder.frame(t.engine, 1.0f / 60.0f, 2.5f);
    }
    auto script = host::InputScript::load(dir.path / "rec.jsonl");
    ASSERT_TRUE(script.framed());
    EXPECT_FLOAT_EQ(script.feedFrame(t.engine).value_or(0), 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(script.feedFrame(t.engine).value_or(0), engine::Clock::kMaxDeltaTime);
    // Two frames were recorded, so the third call returns an empty optional.
    EXPECT_FALSE(script.feedFrame(t.engine));
}

}  // namespace
