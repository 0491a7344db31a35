/*
 * Checks the words that pop up after shots: when they may appear, what they say, where they land
 * and how they animate, plus the score label of breakable targets. Most words are requested
 * through the callbacks in LevelServices and ShotServices, so the wiring is tested along with
 * ShootTextManager. Each case needs a live Rewards fixture before it asks for a word, then reads
 * the newest one through LastWord.
 */
#include "game/presentation/ShootTextManager.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/core/LevelServices.h"
#include "game/presentation/SoundManager.h"
#include "game/presentation/TostTextUI.h"
#include "game/shooting/ShotServices.h"
#include "tests/game/rewards/RewardsFixture.h"

using rewards_testing::Rewards;

namespace {

// Looked up on every use, because the tests build several fixtures in turn; it is dereferenced
// unchecked, so a fixture must already exist.
ShootTextManager& words() { return *ShootTextManager::inst(); }
int wordCount(Rewards& r) { return static_cast<int>(r.at("UI/ShotWords").getComponentsInChildren<engine::Text>(true).size()); }

struct Call {
    const char* name;
    // The service is fetched inside the lambda, when show runs. The table is built before the
    // fixture, so fetching it earlier would miss the callbacks of the current one.
    std::function<void()> show;  // as the level and the shot controllers reach the words
    bool overCrowd;
};

std::vector<Call> calls() {
    return {{"praise", [] { LevelServices::positiveWords()(); }, false},
            {"match point", [] { LevelServices::refereePositiveWords()(); }, false},
            {"fail", [] { ShotServices::refereeFailWords()(); }, true},
            {"net", [] { LevelServices::netWords()(); }, true}};
}

}  // namespace

TEST(ShootTextManagerTest, NoWordWhileAnEndScreenIsUp) {
    for (const auto& call : calls()) {
        for (bool endScreen : {false, true}) {
            SCOPED_TRACE(std::string(call.name) + (endScreen ? " with an end screen" : ""));
            // A new fixture for each combination keeps the end-screen flag and earlier words from
            // leaking into the next.
            Rewards r(0);
            SoundManager::inst()->isGameEnd = endScreen;
            const int before = wordCount(r);
            call.show();
            EXPECT_EQ(wordCount(r) - before, endScreen ? 0 : 1);
        }
    }
}

TEST(ShootTextManagerTest, WordsAreUpperCaseAndPlacedOverTheirMarkers) {
    for (const auto& call : calls()) {
        SCOPED_TRACE(call.name);
        Rewards r(0);
        // Repeated because wording and position can differ from one call to the next.
        for (int i = 0; i < 30; ++i) {
            call.show();
            auto& word = *words().LastWord();
            const std::string& t = word.text;
            // The cast matters: islower has undefined behaviour for a negative char.
            for (char ch : t) EXPECT_FALSE(std::islower(static_cast<unsigned char>(ch))) << t;
            const auto& lo = call.overCrowd ? words().CrowdTargetPosition_MinX : words().CenterTargetPosition_MixX;
            const auto& hi = call.overCrowd ? words().CrowdTargetPosition_MaxX : words().CenterTargetPosition_MaxX;
            // Height does not follow the same rule as x: the net word takes it from the left crowd
            // marker, the others from the right marker of their own pair.
            const auto& height = std::string(call.name) == "net" ? words().CrowdTargetPosition_MinX : hi;
            const engine::Vec3 p = word.transform().position();
            EXPECT_GE(p.x, lo->position().x);
            EXPECT_LE(p.x, hi->position().x);
            EXPECT_FLOAT_EQ(p.y, height->position().y);
            EXPECT_EQ(p.z, 0);
        }
    }
}

// At the top of its pop a word is half as large again; even then it stays inside the screen, on
// phones narrow and wide.
TEST(ShootTextManagerTest, WordsStayInsideTheScreen) {
    for (const int width : {886, 1080, 1200}) {
        Rewards r(0);
        r.t.engine.setScreenSize(width, 1920);
        // A frame lets the new screen size take effect before words are placed.
        r.t.frames(1);
        for (const auto& call : calls()) {
            for (int i = 0; i < 40; ++i) {
                call.show();
                auto& word = *words().LastWord();
                auto& rect = *word.getComponent<engine::RectTransform>();
                const float scale = r.t.engine.system<engine::UiSystem>().scaleFactor();
                // Half the width in pixels at the peak of the pop. A box 400 units wide at a
                // canvas scale of 1 becomes 400 * 1.5 / 2 = 300, so its centre must stay at least
                // 300 pixels from either edge.
                const float half = rect.rect().size.x * ShootTextManager::kPopScale * scale / 2;
                const float x = word.transform().position().x;
                EXPECT_GE(x - half, 0) << call.name << " '" << word.text << "' on " << width;
                EXPECT_LE(x + half, static_cast<float>(width)) << call.name << " '" << word.text << "' on " << width;
                // The edge checks measure the box, so the text must also fit within it, or letters
                // could still leave the screen.
                EXPECT_LE(ShootTextManager::WordWidth(word.text, word.fontSize), rect.rect().size.x + 0.01f) << word.text;
            }
        }
    }
}

TEST(ShootTextManagerTest, MatchPointShowsTheSecondRefereeCallAndTheNetSaysNet) {
    Rewards r(0);
    LevelServices::refereePositiveWords()();
    EXPECT_EQ(words().LastWord()->text, "MATCH POINT!");
    LevelServices::netWords()();
    EXPECT_EQ(words().LastWord()->text, "NET");
    // The net text is read at each call and converted then, so a mixed-case value set at run time
    // shows up in capitals at once.
    words().RefereeFailWords_NET = "Let";
    LevelServices::netWords()();
    EXPECT_EQ(words().LastWord()->text, "LET");
}

// The timeline runs from scale 0 at the start to 1.5 at 0.5 s and back to 1 at 1 s; by 3.1 s the
// word has reached the target's height and is fully transparent.
TEST(ShootTextManagerTest, WordPopsShakesAndFadesOutWhileRising) {
    Rewards r(0);
    words().ShowPositiveWords();
    auto& word = *words().LastWord();
    engine::Ref<engine::Text> alive(word);
    const float start = word.transform().position().y;
    EXPECT_EQ(word.transform().localScale(), engine::Vec3(0));
    r.t.seconds(0.5f);
    EXPECT_NEAR(word.transform().localScale().x, 1.5f, 0.05f);
    EXPECT_NEAR(word.color.a, 1, 1e-4f);
    r.t.seconds(0.5f);
    EXPECT_NEAR(word.transform().localScale().x, 1.0f, 0.05f);
    words().ShowRefereeFailWords();  // a new word does not cut this one short
    r.t.seconds(2.1f);
    EXPECT_NEAR(word.transform().position().y, words().TargetObject->position().y, 0.5f);
    // Guards the direction: the target has to lie above the starting height for the previous check
    // to mean a rise.
    EXPECT_GT(words().TargetObject->position().y, start);
    EXPECT_NEAR(word.color.a, 0, 1e-4f);
    r.t.seconds(1);
    EXPECT_TRUE(alive);  // transparent, kept until the scene goes
}

TEST(ShootTextManagerTest, BreakableTargetScoreFadesInHoldsAndFadesOut) {
    Rewards r(0);
    LevelServices::showAndChangeScore()(2, 5);  // what a breakable target reports
    auto& label = *TostTextUI::inst();
    EXPECT_EQ(label.CurrentScore->text, "2");
    EXPECT_EQ(label.TotalBaskets->text, "5");
    // Reads the colours afresh on each call, and includes the slash so that all three parts are
    // seen to fade together.
    auto alphas = [&] { return std::vector<float>{label.CurrentScore->color.a, label.Slash->color.a, label.TotalBaskets->color.a}; };
    r.t.seconds(0.3f);
    for (float a : alphas()) {
        EXPECT_GT(a, 0.2f);
        EXPECT_LT(a, 0.99f);
    }
    // 0.65 s in total: the fade-in is over.
    r.t.seconds(0.35f);
    for (float a : alphas()) EXPECT_FLOAT_EQ(a, 1);
    r.t.seconds(0.9f);  // 1.55 s: held
    for (float a : alphas()) EXPECT_FLOAT_EQ(a, 1);
    // 2.05 s in total: the fade-out has begun, so no part is opaque any more.
    r.t.seconds(0.5f);
    for (float a : alphas()) EXPECT_LT(a, 0.99f);
    r.t.seconds(0.6f);  // 2.65 s
    for (float a : alphas()) EXPECT_FLOAT_EQ(a, 0);
}
