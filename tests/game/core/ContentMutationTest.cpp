// Broken content of one level: the game names the file, the place and the problem once, skips
// that level only and plays on. Each case mutates one spot of a copy of the small level fixture.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "tests/game/core/LevelFixture.h"
#include "tests/support/ScratchDir.h"

using level_testing::Levels;

namespace {

namespace fs = std::filesystem;

struct Mutation {
    const char* name;
    const char* file;      // below the content folder
    std::string from, to;  // the first occurrence of `from` becomes `to`
    std::string error;     // what the one error line must say
};

std::string nested(int depth) {
    std::string out;
    for (int i = 0; i < depth; ++i) out += R"({"children": [)";
    for (int i = 0; i < depth; ++i) out += "]}";
    return out;
}

// Catalogue entry 2 (levels[1]) and its level file levels/one_cup.json are the ones broken.
const Mutation kMutations[] = {
    {"NumberTooLargeForADouble", "levels/one_cup.json", "0.35", "1e999", "levels/one_cup.json: line 13: number overflow parsing '1e999'"},
    {"MissingTemplate", "catalogue.json", "levels/one_cup.json", "levels/nope.json",
     "catalogue.json: levels[1].levelPrefab: template 'levels/nope.json' does not exist"},
    {"EmptyTemplate", "catalogue.json", "levels/one_cup.json", "", "catalogue.json: levels[1].levelPrefab: template '': the path is empty"},
    {"TemplateLeavingTheFolder", "catalogue.json", "levels/one_cup.json", "../levels/one_cup.json",
     "levels[1].levelPrefab: template '../levels/one_cup.json': the path may not leave the content folder"},
    {"AbsoluteLevelTemplate", "catalogue.json", "levels/one_cup.json", "/etc/passwd",
     "levels[1].levelPrefab: template '/etc/passwd': the path must be relative to the content folder"},
    {"AbsoluteTemplateInsideALevel", "levels/one_cup.json", "templates/cup.json", "/etc/passwd",
     "levels/one_cup.json: children[0].template: template '/etc/passwd': the path must be relative"},
    {"BallsPast32Bits", "catalogue.json", R"("balls": 2,)", R"("balls": 4294967298,)",
     "catalogue.json: levels[1].balls: number 4294967298 is out of range"},
    {"NegativeBalls", "catalogue.json", R"("balls": 2,)", R"("balls": -1,)", "catalogue.json: levels[1].balls: must be at least 0"},
    {"EnumerationValueOutOfRange", "levels/one_cup.json", R"("type": "LocalLevelManager")",
     R"("type": "LocalLevelManager"}, {"type": "Text", "alignment": 99)",
     "levels/one_cup.json: components[1](Text).alignment: no value 99 in this enumeration"},
    {"ChildrenNestedThousandsDeep", "levels/one_cup.json", R"("children": [)", R"("children": [)" + nested(5000) + ",",
     "objects nest deeper than 100 levels"},
};

class ContentMutation : public ::testing::TestWithParam<Mutation> {
protected:
    testing_support::ScratchDir dir{"mutation"};

    void mutate(const Mutation& m) {
        fs::copy(level_testing::kLevelContent, dir.path, fs::copy_options::recursive);
        const fs::path file = dir.path / m.file;
        std::string text;
        {
            std::ifstream in(file, std::ios::binary);
            text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        const auto at = text.find(m.from);
        ASSERT_NE(at, std::string::npos) << m.from;
        text.replace(at, m.from.size(), m.to);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    }
};

TEST_P(ContentMutation, OneErrorNamesFilePlaceAndProblemAndOnlyThatLevelIsSkipped) {
    const Mutation& m = GetParam();
    mutate(m);
    Levels l(1, dir.path);
    l.loadLevel(2);
    l.t.frames(3);  // the skip reloads the scene

    EXPECT_EQ(l.t.errors(), 1) << l.t.logText();
    EXPECT_TRUE(l.t.log().contains(std::string(m.file) + ": ")) << l.t.logText();
    EXPECT_TRUE(l.t.log().contains(m.error)) << l.t.logText();
    EXPECT_EQ(l.levelId(), 3);
    EXPECT_EQ(l.levelName(), "Baskets");
    EXPECT_EQ(l.store().getInt("Level"), 3);
    EXPECT_EQ(l.levels().levels.size(), 14u);  // the rest of the catalogue stands
}

INSTANTIATE_TEST_SUITE_P(Fixture, ContentMutation, ::testing::ValuesIn(kMutations),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
