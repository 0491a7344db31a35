#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "game/core/BallHolderValues.h"
#include "game/core/Tags.h"
#include "game/rewards/CoinController.h"
#include "game/shooting/CoinPathManager.h"
#include "game/shooting/FlickBall.h"
#include "tests/game/core/LevelFixture.h"
#include "tests/support/TestEngine.h"

using engine::Vec3;

namespace {

constexpr Vec3 kLaunchSpot(0, 0.5f, -2);

// Coins still lying under a container (a collected coin leaves its sparkles behind for a while).
int coinsIn(const engine::GameObject& container) { return static_cast<int>(container.getComponentsInChildren<CoinController>().size()); }

// A bare court with a trail manager and whatever the case puts on it.
struct Court {
    testing_support::TestEngine t;
    CoinPathManager* trail = nullptr;
    engine::GameObject* coins = nullptr;

    explicit Court(int level) {
        t.engine.store().setInt("Level", level);
        auto& root = t.engine.createObject("Trail");
        auto& start = t.engine.createObject("Start");
        start.transform().setPosition(kLaunchSpot);
        auto& end = t.engine.createObject("End");
        auto& arc = t.engine.createObject("Arc");
        coins = &t.engine.createObject("Coins");
        trail = &root.addComponent<CoinPathManager>();
        trail->StartPosition_Target = start.transform();
        trail->EndPosition_Target = end.transform();
        trail->lineRenderer = arc.addComponent<engine::LineRenderer>();
        trail->CoinPrefap = engine::Prefab{"templates/rewards/coin.json"};
        trail->coinContainer = coins->transform();
    }
    engine::GameObject& marker(std::string_view tag, Vec3 at) {
        auto& g = t.engine.createObject(std::string(tag));
        g.setTag(std::string(tag));
        g.transform().setPosition(at);
        return g;
    }
    int laid() const { return coinsIn(*coins); }
};

}  // namespace

TEST(CoinTrailTest, CoinsGoOnTheArcsPointsByBudget) {
    struct Case {
        int points, coins;
        std::vector<int> at;
    };
    for (const Case& c : {Case{31, 10, {0, 1, 3, 6, 9, 12, 15, 18, 21, 24, 27}}, Case{31, 3, {0, 1, 10, 20}},
                          Case{31, 5, {0, 1, 6, 12, 18, 24}}, Case{4, 3, {0, 1, 2}}, Case{2, 3, {}}, Case{31, 0, {}}}) {
        SCOPED_TRACE(std::to_string(c.points) + " points, " + std::to_string(c.coins) + " coins");
        EXPECT_EQ(CoinPathManager::CoinPoints(c.points, c.coins), c.at);
    }
}

// The lists choose the trail; the level's markers where it goes.
TEST(CoinTrailTest, OneTrailIsLaidByTheListsAndTheLevelsMarkers) {
    struct Case {
        const char* what;
        std::vector<int> straight, withRackets;
        int rings, pivots;
        bool basket;  // a basket marker, else a breakable target
        int coins;
        bool widened;
    };
    const Case cases[] = {
        {"listed in both: only the straight trail", {7}, {7}, 0, 1, true, 11, true},
        {"straight to a breakable target", {7}, {}, 0, 0, false, 11, false},
        {"through one racket pivot", {}, {7}, 0, 1, true, 4 + 6, false},
        {"through two rings, then the pivot from the spot again", {}, {7}, 2, 1, true, 4 * 3 + 6, false},
        {"no rings, no pivots: one full trail", {}, {3, 7}, 0, 0, true, 11, false},
        {"not listed", {6}, {8}, 0, 1, true, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Court court(7);
        court.trail->ShowInLevel_NoRackets = c.straight;
        court.trail->ShowInLevel_WithRackets = c.withRackets;
        court.trail->InterMediatePositions = court.trail->StartPosition_Target;
        for (int i = 0; i < c.rings; ++i)
            court.marker(Tags::RingJumber, {-1.0f + static_cast<float>(i), 1.5f, 2.0f + static_cast<float>(i)});
        for (int i = 0; i < c.pivots; ++i) court.marker(Tags::RacketPivot, {1.5f, 1.6f, 3.5f});
        const Vec3 goal(0.5f, 0.5f, 7);
        engine::BoxCollider* box = nullptr;
        if (c.basket) {
            auto& basket = court.t.engine.createObject("basket");
            box = &basket.addComponent<engine::BoxCollider>();
            box->setSize({1, 0.5f, 1});
            court.marker(Tags::TargetInBasket, goal).transform().setParent(&basket.transform(), true);
        } else {
            box = &court.marker(Tags::BreakableTarget, goal).addComponent<engine::BoxCollider>();
            box->setSize({1, 0.5f, 1});
        }
        court.t.frames(2);
        EXPECT_EQ(court.laid(), c.coins);
        EXPECT_EQ(box->size(), c.widened ? Vec3(2, 1.25f, 2) : Vec3(1, 0.5f, 1));
        if (c.coins == 0) continue;
        EXPECT_EQ(court.trail->EndPosition_Target->position(), goal);
        // Every trail starts on the launch spot; the last arc ends on the goal, with no coin there.
        EXPECT_EQ(court.coins->getComponentsInChildren<CoinController>().front()->transform().position(), kLaunchSpot);
        const auto& last = court.trail->UsedLineRenderer()->getPositions();
        ASSERT_EQ(last.size(), 31u);
        EXPECT_LT(glm::distance(last.back(), goal), 1e-3f);
    }
}

TEST(CoinTrailTest, ALevelWithoutAGoalLaysNoCoinsAndSaysWhy) {
    Court court(7);
    court.trail->ShowInLevel_WithRackets = {7};
    court.t.frames(2);
    EXPECT_EQ(court.laid(), 0);
    EXPECT_NE(court.t.logText().find("coin trail: the level has no basket marker"), std::string::npos);
    EXPECT_EQ(court.t.errors(), 0);
}

// In the game's trail levels: a ball thrown as the aimed controller throws at the trail's next
// point collects every coin of the trail, each paid once, and goes in.
TEST(CoinTrailTest, AThrowAlongTheTrailCollectsEveryCoinOnce) {
    struct Case {
        int level;
        const char* throwAt;  // the trail's first stop
        int coins;
    };
    for (const Case& c : {Case{41, "basket/TrailEnd", 11}, Case{32, "Racket/Pivot", 4 + 6}}) {
        SCOPED_TRACE(c.level);
        level_testing::Levels l(1, std::filesystem::path());
        const int purse = l.store().getInt("AvilableCoins", 0);
        l.loadLevel(c.level);
        l.t.seconds(1);
        auto& coins = l.object("Main/Level").child(0)->transform().find("Trail/Coins")->gameObject();
        // The trail starts on the launch spot: the waiting ball sits in its first coins and is not
        // paid for them until it is thrown.
        EXPECT_EQ(l.store().getInt("AvilableCoins", 0), purse);
        ASSERT_EQ(coinsIn(coins), c.coins);
        const int cups = l.game().CupsLeft();
        auto coinsOnRackets = [&] { return static_cast<int>(l.t.engine.findObjectsOfType<CoinController>().size()) - coinsIn(coins); };
        const int racketCoins = coinsOnRackets();

        auto& ball = *l.balls().ball;
        auto& body = *ball.getComponent<engine::Rigidbody>();
        const Vec3 to = l.level().transform().find(c.throwAt)->position();
        ball.getComponent<BallHolderValues>()->isReady = false;
        l.t.engine.system<engine::PhysicsWorld>().setGravity({0, FlickBall::kGravity, 0});
        body.setKinematic(false);
        body.setUseGravity(true);
        body.setVelocity(LaunchData::aimedAt(body.position(), to, FlickBall::kGravity).initialVelocity);
        l.t.seconds(3);

        EXPECT_EQ(coinsIn(coins), 0) << "coins left on the trail";
        // Every coin collected pays once: the trail's and a racket's own.
        EXPECT_EQ(l.store().getInt("AvilableCoins", 0) - purse, c.coins + racketCoins - coinsOnRackets());
        EXPECT_EQ(l.game().CupsLeft(), cups - 1) << "the ball went in";
        l.t.seconds(2);
        EXPECT_EQ(l.store().getInt("AvilableCoins", 0) - purse, c.coins + racketCoins - coinsOnRackets()) << "paid once";
    }
}
