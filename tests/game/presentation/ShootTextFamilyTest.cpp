/*
 * Checks the texts that react to a shot: an encouragement chosen by how full a value is, and
 * floating texts that climb and then remove themselves. Fields are filled in by hand in place of a
 * loaded scene, and simulated time is then advanced past each duration or lifetime.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Text.h"
#include "game/presentation/EncouragingText.h"
#include "game/presentation/PlusText.h"
#include "game/presentation/TostText.h"
#include "tests/support/TestEngine.h"

TEST(ShootTextFamilyTest, EncouragingTextPicksTheStateWhoseRangeHoldsTheFill) {
    testing_support::TestEngine t;
    auto& g = t.engine.createObject("Encourage");
    auto& e = g.addComponent<EncouragingText>();
    // The last number of each state is its lower bound, which the fill must exceed. So 0.3 still
    // gives state 0 and 0.31 gives state 1, a fill of 0 matches nothing and yields -1, and the
    // last state has no upper end.
    e.states = {{{"ok"}, engine::Color::white(), 0}, {{"good"}, engine::Color::white(), 0.3f}, {{"great"}, engine::Color::white(), 0.7f}};
    struct Case {
        float fill;
        int state;
    };
    for (const Case c : {Case{0, -1}, {0.1f, 0}, {0.3f, 0}, {0.31f, 1}, {0.7f, 1}, {0.9f, 2}, {5, 2}}) {
        SCOPED_TRACE(c.fill);
        EXPECT_EQ(e.StateFor(c.fill), c.state);
    }

    e.label = &g.addComponent<engine::Text>();
    e.anim = &g.addComponent<engine::Animator>();
    e.duration = 1;
    // 0.5 lies above 0.3 but not above 0.7, so state 1 is chosen; it holds a single word, which
    // makes the text predictable.
    e.ShowText(0.5f);
    EXPECT_EQ(e.label->text, "good");
    EXPECT_TRUE(e.anim->getBool("Show"));
    t.seconds(1.1f);
    EXPECT_FALSE(e.anim->getBool("Show"));
}

TEST(ShootTextFamilyTest, FloatingTextsRiseAndExpire) {
    testing_support::TestEngine t;
    auto& plus = t.engine.createObject("Plus");
    auto& p = plus.addComponent<PlusText>();
    p.movespeed = 2, p.lifetime = 1;
    auto& score = t.engine.createObject("Score");
    auto& s = score.addComponent<TostText>();
    s.movespeed = 2, s.lifetime = 1;
    s.CurrentScore = &t.engine.createObject("Current", &score.transform()).addComponent<engine::WorldText>();
    s.TotalBaskets = &t.engine.createObject("Total", &score.transform()).addComponent<engine::WorldText>();
    // These references turn false once their objects are destroyed, so expiry can be tested
    // without touching a dead object.
    engine::Ref<engine::GameObject> plusAlive(plus), scoreAlive(score);
    t.frames(1);
    auto& anchor = t.engine.createObject("Anchor");
    anchor.transform().setLocalPosition({3, 0, 0});
    s.ShowAndChangeScore(anchor.transform(), 2, 5);
    EXPECT_EQ(s.CurrentScore->text, "2");
    EXPECT_EQ(s.TotalBaskets->text, "5");
    t.seconds(0.5f);
    // A speed of 2 for 0.5 s gives a rise of 1; the tolerance leaves room for whole frames.
    EXPECT_NEAR(plus.transform().position().y, 1.0f, 0.05f);
    EXPECT_NEAR(score.transform().position().y, 1.0f, 0.05f);
    // The x of 3 comes from the anchor passed to ShowAndChangeScore, and rising leaves it
    // unchanged.
    EXPECT_NEAR(score.transform().position().x, 3.0f, 1e-4f);
    t.seconds(0.6f);
    EXPECT_FALSE(plusAlive);
    EXPECT_FALSE(scoreAlive);
}
