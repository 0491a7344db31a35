/*
 * Follows a coin from the touch to the purse: a ball with a paying tag takes the coin and earns
 * one, a ball with another tag leaves it lying, and a coin touched by another coin goes unpaid.
 * Some tests call Touch directly to fix the order within one frame, while others move bodies and
 * let the physics steps find the contact. A Ref turns false once its object is destroyed, so the
 * tests run the engine before they read it. The rest covers the coin's spin and the coins laid in
 * whole levels.
 */
#include "game/rewards/CoinController.h"

#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/BallHolderValues.h"
#include "game/rewards/coinRotation.h"
#include "tests/game/core/CataloguePlayer.h"
#include "tests/game/rewards/RewardsFixture.h"

using rewards_testing::Rewards;

TEST(CoinControllerTest, CoinPaysOnceHoweverManyBallsTouchIt) {
    struct Case {
        const char* tag;
        int paid;
    };
    for (const Case c : {Case{"Ball", 1}, {"Ball2", 1}, {"EggBall", 1}, {"MachineBall", 0}, {"Untagged", 0}}) {
        SCOPED_TRACE(c.tag);
        // Starting from 7 shows the payment as an addition: the paying tags must end at 8, the
        // others at 7.
        Rewards r(7);
        auto& coin = r.t.engine.instantiate("templates/rewards/coin.json");
        engine::Ref<engine::GameObject> alive(coin);
        auto& ball = r.t.engine.createObject("B1");
        ball.setTag(c.tag);
        auto& second = r.t.engine.createObject("B2");
        second.setTag(c.tag);
        auto* controller = coin.getComponent<CoinController>();
        controller->Touch(ball);
        controller->Touch(second);  // same frame, before the coin is gone
        r.t.frames(1);
        EXPECT_EQ(r.coins(), 7 + c.paid);
        EXPECT_EQ(static_cast<bool>(alive), c.paid == 0);
    }
}

TEST(CoinControllerTest, TwoBallsFlyingThroughACoinInTheSameStepPayOneCoin) {
    Rewards r(0);
    auto& coin = r.t.engine.instantiate("templates/rewards/coin.json");
    coin.transform().setPosition({0, 5, 0});
    engine::Ref<engine::GameObject> alive(coin);
    for (float side : {-1.0f, 1.0f}) {
        auto& ball = r.t.engine.createObject("Ball");
        ball.setTag("Ball");
        ball.transform().setPosition({side, 5, 0});
        ball.transform().setLocalScale(engine::Vec3(0.1f));
        ball.addComponent<engine::SphereCollider>();
        auto& body = ball.addComponent<engine::Rigidbody>();
        body.setUseGravity(false);
        // The minus sign aims each ball at the coin: from x = -1 it flies at +4, from x = 1 at -4.
        // The mirrored paths bring both there in the same step, within a quarter of a second.
        body.setVelocity({-side * 4, 0, 0});
    }
    r.t.seconds(1);
    EXPECT_FALSE(alive);
    EXPECT_EQ(r.coins(), 1);
}

// A coin laid where the ball waits pays nothing for the waiting, and pays once the ball is thrown.
TEST(CoinControllerTest, ABallWaitingInACoinIsPaidOnlyOnceItIsThrown) {
    Rewards r(0);
    auto& coin = r.t.engine.instantiate("templates/rewards/coin.json");
    coin.transform().setPosition({0, 5, 0});
    engine::Ref<engine::GameObject> alive(coin);
    auto& ball = r.t.engine.createObject("Ball");
    ball.setTag("Ball");
    ball.transform().setPosition({0, 5, 0});
    ball.transform().setLocalScale(engine::Vec3(0.1f));
    ball.addComponent<engine::SphereCollider>();
    auto& body = ball.addComponent<engine::Rigidbody>();
    body.setUseGravity(false);
    body.setKinematic(true);
    auto& holder = ball.addComponent<BallHolderValues>();
    r.t.seconds(1);
    EXPECT_TRUE(alive);
    EXPECT_EQ(r.coins(), 0);
    // The overlap began while the ball was waiting, so having been turned down then must not keep
    // the coin from paying now.
    holder.isReady = false;  // thrown, still inside the coin
    body.setKinematic(false);
    body.setVelocity({0, 0, 1});
    r.t.seconds(1);
    EXPECT_FALSE(alive);
    EXPECT_EQ(r.coins(), 1);
}

TEST(CoinControllerTest, CoinTouchingAnotherCoinRemovesThatOne) {
    Rewards r(0);
    auto& a = r.t.engine.instantiate("templates/rewards/coin.json");
    auto& b = r.t.engine.instantiate("templates/rewards/coin.json");
    b.transform().setPosition({5, 0, 0});  // only the call below reports the touch
    engine::Ref<engine::GameObject> first(a), other(b);
    a.getComponent<CoinController>()->Touch(b);
    r.t.frames(1);
    EXPECT_TRUE(first);
    EXPECT_FALSE(other);
    EXPECT_EQ(r.coins(), 0);
}

TEST(CoinControllerTest, CoinTurnsFourDegreesEveryFrameWhateverTheFrameTime) {
    testing_support::TestEngine t;
    auto& coin = t.engine.createObject("Coin");
    coin.addComponent<coinRotation>();
    // Ten frames of 4 degrees make 40. A spin scaled by time, 4 degrees per sixtieth of a second,
    // would reach 80 at this frame length.
    t.frames(10, 1.0f / 30.0f);
    EXPECT_NEAR(coin.transform().localEulerAngles().z, 40.0f, 0.01f);
}

TEST(CoinControllerTest, CoinsOfTheCatalogueLieOnTheWayOfTheFirstThrow) {
    for (int id : {3, 5, 8}) {
        SCOPED_TRACE("level " + std::to_string(id));
        level_testing::Levels l(static_cast<std::uint32_t>(id), std::filesystem::path());
        l.store().setInt("Level", id);
        l.store().setInt("GlobalLevelCounter", id);
        l.load();
        auto coinsLeft = [&] {
            int n = 0;
            // A coin already taken can still hang in the level until its destruction completes, so
            // pending ones add 0 to the count.
            for (auto* c : l.level().getComponentsInChildren<CoinController>()) n += !c->gameObject().destroyPending();
            return n;
        };
        ASSERT_EQ(coinsLeft(), 2);
        level_testing::CataloguePlayer player(l);
        l.t.seconds(0.6f);
        auto* target = player.pick(*l.balls().ball, {});
        ASSERT_NE(target, nullptr);
        ASSERT_TRUE(player.throwAt(*target));
        EXPECT_EQ(coinsLeft(), 0);
        EXPECT_EQ(l.store().getInt(Consts::AvilableCoins), 2);
        EXPECT_EQ(l.text("UI/PlayScreen/CoinCounter/CoinLabel"), "2");
    }
}
