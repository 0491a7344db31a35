// Esc twice to quit, and the line that says so after the first.
#ifdef LOBSHOT_WINDOW_TESTS
#include "app/window/QuitHint.h"

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/TestEngine.h"

TEST(QuitHintTest, AFirstEscSaysPressAgainAndOnlyAQuickSecondQuits) {
    testing_support::TestEngine t;
    window::QuitHint hint(t.engine);
    EXPECT_EQ(hint.shown(), nullptr);

    EXPECT_FALSE(hint.escape(10.0));
    t.frames(1);
    ASSERT_NE(hint.shown(), nullptr);
    auto* label = hint.shown()->getComponentInChildren<engine::Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, window::QuitHint::kText);
    bool drawn = false;
    for (const auto* g : t.engine.system<engine::UiSystem>().drawList()) drawn = drawn || g == label;
    EXPECT_TRUE(drawn);

    // Too late for a second: the line goes, and the next Esc is a first one again.
    hint.update(10.9);
    EXPECT_NE(hint.shown(), nullptr);
    hint.update(11.0);
    EXPECT_EQ(hint.shown(), nullptr);
    EXPECT_FALSE(hint.escape(11.2));
    EXPECT_NE(hint.shown(), nullptr);
    EXPECT_TRUE(hint.escape(11.9));
}
#endif
