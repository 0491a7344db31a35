#include <gtest/gtest.h>

#include "engine/store/Store.h"
#include "engine/ui/Text.h"
#include "game/core/Consts.h"
#include "tests/game/rewards/RewardsFixture.h"
#include "tests/support/TestEngine.h"

namespace {

std::string text(engine::Engine& e, const char* path) {
    auto* g = e.find(path);
    return g ? g->getComponent<engine::Text>()->text : "(no " + std::string(path) + ")";
}

}  // namespace

// The frame the "Game" scene is first drawn in already shows the saved level and coins, not the
// scene's placeholders.
TEST(PlayScreenValuesTest, TheFirstFrameOfTheGameShowsTheSavedValues) {
    testing_support::TestEngine t;
    t.engine.store().setInt(Consts::AvilableCoins, 340);
    t.engine.store().setInt("GlobalLevelCounter", 7);
    t.engine.store().setInt("Level", 7);
    t.engine.scenes().loadScene(0);
    for (int i = 0; i < 600 && t.engine.scenes().activeScene().name != "Game"; ++i) t.frames(1);
    ASSERT_EQ(t.engine.scenes().activeScene().name, "Game");
    EXPECT_EQ(text(t.engine, "UI/PlayScreen/CoinCounter/CoinLabel"), "340");
    EXPECT_EQ(text(t.engine, "UI/PlayScreen/LevelProgressBar/CurrentLevel/Number"), "7");
    EXPECT_EQ(text(t.engine, "UI/PlayScreen/LevelProgressBar/NextLevel/Number"), "8");
}

// Every payment shows on the play screen's counter, the end screens' included (the win reward
// once its coins have flown in).
TEST(PlayScreenValuesTest, TheCoinCounterFollowsEveryPayment) {
    rewards_testing::Rewards r(100);
    const auto counter = [&r] { return r.text("UI/PlayScreen/CoinCounter/CoinLabel"); };
    EXPECT_EQ(counter(), "100");
    r.win();
    r.t.seconds(1.2f);  // the win reward's coins fly in first
    ASSERT_GT(r.coins(), 100);
    EXPECT_EQ(counter(), std::to_string(r.coins())) << "the win reward";
    r.store().setInt(Consts::AvilableCoins, 55);  // any other payment or spending
    r.t.frames(1);
    EXPECT_EQ(counter(), "55");
}
