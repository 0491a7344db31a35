/*
 * Covers the two kinds of net: the goal that counts machine balls towards a win, and the court net
 * that reacts to the ball touching it. Balls are handed straight to the trigger and collision
 * handlers, so no physics has to carry them there. The goal's count is shared by all nets through
 * a static and starts again when a net starts, while the collected total lives in the store.
 */
#include "game/core/NetTargatGoal.h"

#include <gtest/gtest.h>

#include "engine/physics/Collision.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/LevelServices.h"
#include "game/core/NetObjectManager.h"
#include "tests/game/core/LevelFixture.h"

using level_testing::Levels;
using State = Tolvan::ZovoDade::GameManager::GameState;

namespace {
// A loaded level with a hand-made goal net in it. The confetti starts inactive and is assigned
// before the frame in which the net starts. Both pointers refer to objects the engine owns, so
// they hold only while this scene is loaded.
struct NetLevel : Levels {
    NetTargatGoal* net = nullptr;
    engine::GameObject* confetti = nullptr;

    NetLevel() {
        loadLevel(2);
        auto& goal = t.engine.createObject("NetGoal");
        confetti = &t.engine.createObject("Confettie", &goal.transform());
        confetti->addComponent<engine::ParticleSystem>().playOnAwake = false;
        confetti->setActive(false);
        net = &goal.addComponent<NetTargatGoal>();
        net->Confettie = *confetti;
        t.frames(1);
    }
    engine::GameObject& shoot(const char* tag) {
        auto& ball = t.engine.createObject("ShotBall");
        ball.setTag(tag);
        net->onTriggerEnter(ball.addComponent<engine::SphereCollider>());
        return ball;
    }
};
}  // namespace

TEST(NetTest, NetGoalWinsOnItsFifthMachineBallAndCountsEachForGood) {
    NetLevel l;
    l.store().setInt("CollectedBalls", 10);
    // The running total and the stored one start out equal; five balls then take the store from 10
    // to 15, while the net's own count goes from 0 to 5.
    l.game().CollectedBalls = 10;
    for (int i = 1; i <= 4; ++i) l.shoot("MachineBall");
    // Four balls are one short of the win, yet the confetti is already on.
    EXPECT_EQ(l.state(), State::Playing);
    EXPECT_TRUE(l.confetti->activeSelf());
    l.shoot("MachineBall");
    EXPECT_EQ(l.state(), State::Win);
    EXPECT_EQ(l.store().getInt("CollectedBalls"), 15);
    EXPECT_EQ(NetTargatGoal::CollectedBalls_local(), 5);

    l.t.seconds(1.05f);  // each ball is put away a second after it came in
    EXPECT_FALSE(l.confetti->activeSelf());
    EXPECT_EQ(l.t.engine.find("ShotBall"), nullptr);
    EXPECT_EQ(l.store().getInt("ScaredBalls"), 5);
}

TEST(NetTest, NetGoalTakesOnlyMachineBallsWhilePlaying) {
    NetLevel l;
    l.shoot("Ball");
    l.shoot("Ball0");
    EXPECT_EQ(NetTargatGoal::CollectedBalls_local(), 0);
    // Leaving the Playing state is enough to have a ball refused that would otherwise count.
    l.game().GameOver();
    l.shoot("MachineBall");
    EXPECT_EQ(NetTargatGoal::CollectedBalls_local(), 0);
    EXPECT_EQ(l.store().getInt("CollectedBalls"), 0);
}

TEST(NetTest, CountRestartsWhenANetGoalStartsAndIsSharedByTheLevelsNets) {
    NetLevel l;
    l.shoot("MachineBall");
    l.shoot("MachineBall");
    auto& second = l.t.engine.createObject("SecondNet").addComponent<NetTargatGoal>();
    // Starting the second net in this frame clears the shared count of 2. One ball into each net
    // then makes 2 again, which separate counts would not give.
    l.t.frames(1);
    EXPECT_EQ(NetTargatGoal::CollectedBalls_local(), 0);
    auto& ball = l.t.engine.createObject("ShotBall");
    ball.setTag("MachineBall");
    second.onTriggerEnter(ball.addComponent<engine::SphereCollider>());
    l.shoot("MachineBall");
    EXPECT_EQ(NetTargatGoal::CollectedBalls_local(), 2);
}

TEST(NetTest, CourtNetGivesTheNetWordsToTheBallOnly) {
    testing_support::TestEngine t;
    int words = 0;
    LevelServices::netWords() = [&] { ++words; };
    auto& net = t.engine.createObject("Net").addComponent<NetObjectManager>();
    // "Ball1" shows that the whole tag has to match and not just its beginning, so one of the
    // three contacts gives the words.
    for (const char* tag : {"Ball", "Ground", "Ball1"}) {
        auto& other = t.engine.createObject(std::string("Thing") + tag);
        other.setTag(tag);
        engine::Collision hit;
        hit.gameObject = &other;
        net.onCollisionEnter(hit);
    }
    EXPECT_EQ(words, 1);
    EXPECT_EQ(t.log().count(engine::LogLevel::Info, "collide with ball with net"), 1);
    EXPECT_TRUE(t.log().contains("net contact with ThingGround"));
}
