#include <gtest/gtest.h>

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "app/host/Ballistics.h"
#include "app/host/FlickPlayer.h"
#include "app/host/HeadlessRunner.h"
#include "app/host/TargetSpot.h"
#include "engine/store/DataPaths.h"
#include "engine/store/Store.h"
#include "game/core/Cup.h"
#include "game/core/LevelManager.h"
#include "game/rewards/CoinController.h"
#include "game/rewards/GameWinManager.h"
#include "game/shooting/BallThrowerMachine.h"
#include "game/shooting/FlickBall.h"
#include "tests/game/core/LevelFixture.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/ScriptedRun.h"

namespace {

// The headless runner from a saved level, with an input script, printing the store at the end.
template <class Watch>
testing_support::RunOutput runFrom(const testing_support::ScratchDir& dir, int level, const testing_support::Script& script, double seconds,
                                   Watch watch) {
    {
        auto store = engine::Store::open(engine::DataPaths::storeFile(dir.path));
        store->setInt("Level", level);
        store->setInt("GlobalLevelCounter", level);
        store->flush();
    }
    return testing_support::runCaptured(script.run(dir.path, seconds), [&](engine::Engine& e) {
        watch(e);
        return false;
    });
}

constexpr engine::Vec2 kSwipeFrom(540, 420);

// The swipes that bring the balls of a flick level down into its targets, one by one.
std::vector<engine::Vec2> swipesFor(int level) {
    level_testing::Levels l(1, std::filesystem::path());
    l.store().setInt("Level", level);
    l.store().setInt("GlobalLevelCounter", level);
    l.load();
    l.t.seconds(1);
    auto& ball = *l.balls().ball;
    const auto launch = host::FlickPlayer::launchOf(ball);
    std::vector<engine::Vec2> swipes;
    for (auto* cup : l.level().getComponentsInChildren<Tolvan::ZovoDade::Cup>()) {
        auto swipe = host::FlickPlayer::swipeFor(*launch, kSwipeFrom, ball.transform().position(), host::spotOf(*cup).point,
                                                 FlickBall::kGravity, 900);
        EXPECT_TRUE(swipe) << cup->gameObject().name();
        if (swipe) swipes.push_back(*swipe);
    }
    return swipes;
}

}  // namespace

// Flick every target of the pointer flick level, each ball handed out after the last one's
// throw, and move on: the store holds the win's coins and the next level.
TEST(ShotsRunTest, ScriptedFlickLevelIsWonWithOneSwipePerTarget) {
    testing_support::ScratchDir dir("flick-run");
    testing_support::Script script;
    double t = 2.0;
    const auto swipes = swipesFor(29);
    ASSERT_EQ(swipes.size(), 3u);
    for (const auto& drag : swipes) {
        script.throwBall(t, drag);  // a flick counts only the finger's path, wherever it starts
        t += 4.0;
    }
    script.press(t + 7.0, "UI/GameWinUI/Panel/NextLevel");
    int reward = -1;
    const auto r = runFrom(dir, 29, script, t + 8.0, [&](engine::Engine&) {
        if (auto win = GameWinManager::inst(); win && win->gameObject().activeInHierarchy()) reward = win->WinningRewardRange;
    });
    ASSERT_EQ(r.rc, 0) << r.log;
    ASSERT_GE(reward, 0) << "the win screen never opened\n" << r.log;
    const auto store = nlohmann::json::parse(r.printed);
    EXPECT_EQ(store.value("Level", -1), 30) << r.printed;
    EXPECT_EQ(store.value("GlobalLevelCounter", -1), 30) << r.printed;
    EXPECT_EQ(store.value("AvilableCoins", -1), reward) << r.printed;
    EXPECT_EQ(r.log.find("error: "), std::string::npos) << r.log;
}

// A zombie level is watched, not played: the machine knocks the wave down, the timer wins it and
// the player moves on. The store holds the knocked-down zombies as scored balls and the win's coins.
TEST(ShotsRunTest, ScriptedZombieLevelIsWonByWaitingAndStoresItsScore) {
    testing_support::ScratchDir dir("zombie-run");
    testing_support::Script script;
    script.press(26.5, "UI/GameWinUI/Panel/NextLevel");
    int reward = -1, knocked = 0;
    const auto r = runFrom(dir, 12, script, 27.5, [&](engine::Engine&) {
        if (auto win = GameWinManager::inst(); win && win->gameObject().activeInHierarchy()) reward = win->WinningRewardRange;
        knocked = std::max(knocked, BallThrowerMachine::ZombieKilled());
    });
    ASSERT_EQ(r.rc, 0) << r.log;
    ASSERT_GE(reward, 0) << "the win screen never opened\n" << r.log;
    EXPECT_GT(knocked, 2);
    const auto store = nlohmann::json::parse(r.printed);
    EXPECT_EQ(store.value("Level", -1), 13) << r.printed;
    EXPECT_EQ(store.value("GlobalLevelCounter", -1), 13) << r.printed;
    EXPECT_EQ(store.value("ScaredBalls", -1), knocked) << r.printed;
    EXPECT_EQ(store.value("AvilableCoins", -1), reward) << r.printed;
    EXPECT_EQ(r.log.find("error: "), std::string::npos) << r.log;
}

// The coin-trail level played by a script: the first throw follows the coins into the basket,
// the others take the cups. The store holds the trail's coins once, the win's reward and the
// next level.
TEST(ShotsRunTest, ScriptedCoinTrailLevelPaysItsCoinsOnce) {
    constexpr engine::Vec3 kAimStart(0, 0.5f, -2);  // the aim point starts on the ball
    std::vector<engine::Vec2> drags;
    int trailCoins = 0;
    {
        level_testing::Levels l(1, std::filesystem::path());
        l.loadLevel(41);
        l.t.seconds(1);
        trailCoins =
            static_cast<int>(l.level().transform().find("Trail/Coins")->gameObject().getComponentsInChildren<CoinController>().size()) +
            l.store().getInt("AvilableCoins", 0);
        const engine::Vec3 trailEnd = l.level().transform().find("basket/TrailEnd")->position();
        drags.push_back(engine::Vec2(trailEnd.x - kAimStart.x, trailEnd.z - kAimStart.z) * 100.0f);
        for (const char* name : {"cupLeft", "cupRight"}) {
            auto* cup = l.level().transform().find(name)->gameObject().getComponent<Tolvan::ZovoDade::Cup>();
            const auto aim = host::Ballistics::aimPointFor(kAimStart, host::spotOf(*cup).point, kAimStart.y, FlickBall::kGravity);
            ASSERT_TRUE(aim) << name;
            drags.push_back(engine::Vec2(aim->x - kAimStart.x, aim->z - kAimStart.z) * 100.0f);
        }
    }
    ASSERT_EQ(trailCoins, 11);
    testing_support::Script script;
    double t = 2.0;
    for (const auto& drag : drags) {
        script.throwBall(t, drag);
        t += 3.5;
    }
    script.press(t + 4.0, "UI/GameWinUI/Panel/NextLevel");
    int reward = -1;
    testing_support::ScratchDir dir("trail-run");
    const auto r = runFrom(dir, 41, script, t + 6.0, [&](engine::Engine&) {
        if (auto win = GameWinManager::inst(); win && win->gameObject().activeInHierarchy()) reward = win->WinningRewardRange;
    });
    ASSERT_EQ(r.rc, 0) << r.log;
    ASSERT_GE(reward, 0) << "the win screen never opened\n" << r.log;
    const auto store = nlohmann::json::parse(r.printed);
    EXPECT_EQ(store.value("Level", -1), 42) << r.printed;
    EXPECT_EQ(store.value("AvilableCoins", -1), reward + trailCoins) << r.printed;
    EXPECT_EQ(r.log.find("error: "), std::string::npos) << r.log;
}
