/*
 * Simulates the zombie levels frame by frame and checks when the machine fires, how zombies fall
 * or arrive, how a level is won or lost, and how broken content is reported. ZombieLevel picks a
 * level through the store and loads it; the tests then step the clock or call game and trigger
 * methods by hand, and read the game state, the store and the static counters. The static
 * StopSpawning flags are set only after a level is loaded.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/content/ContentError.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/Consts.h"
#include "game/core/Tags.h"
#include "game/shooting/BallThrowerMachine.h"
#include "game/shooting/Spawner.h"
#include "game/shooting/Zombie.h"
#include "game/shooting/ZombieHitHeWall.h"
#include "tests/game/core/LevelFixture.h"

using level_testing::Levels;
using State = Tolvan::ZovoDade::GameManager::GameState;

namespace {

// A level of the game's own catalogue, in the first pass or in a replay after it.
struct ZombieLevel : Levels {
    // The store is filled before load() so that the level is chosen by then. A replay is a counter
    // beyond the level's number: level 12 gets 12 in the first pass and 100 in a replay.
    explicit ZombieLevel(int id, bool replay = false) : Levels(1, {}) {
        store().setInt("Level", id);
        store().setInt("GlobalLevelCounter", replay ? 100 : id);
        load();
    }
    BallThrowerMachine& machine() { return *t.engine.findObjectOfType<BallThrowerMachine>(); }
    Spawner& spawner() { return *t.engine.findObjectOfType<Spawner>(); }
    // The true lets the search reach inactive objects, as in a first pass the line exists but is
    // switched off.
    ZombieHitHeWall* line() { return level().getComponentInChildren<ZombieHitHeWall>(true); }

    // Steps frame by frame and counts the machine balls fired meanwhile.
    int fired(float seconds) {
        // Balls are told apart by address. Those already out at the start go into before and are
        // not counted; instBall shows one ball per machine, hence the look after every frame.
        std::set<const engine::GameObject*> before, seen;
        for (auto* m : t.engine.findObjectsOfType<BallThrowerMachine>())
            if (m->instBall) before.insert(m->instBall.get());
        const double end = t.engine.clock().time + seconds;
        while (t.engine.clock().time < end) {
            t.frames(1);
            for (auto* m : t.engine.findObjectsOfType<BallThrowerMachine>())
                if (m->instBall && !before.count(m->instBall.get())) seen.insert(m->instBall.get());
        }
        return static_cast<int>(seen.size());
    }
    int zombies() { return static_cast<int>(spawner().transform().childCount()); }
};

}  // namespace

TEST(ZombieWavesTest, TheCatalogueZombieLevelsFireSinglesFirstAndBurstsInReplays) {
    struct Case {
        int id;
        bool replay;
        int balls;  // first shot (or burst) at 0.5 s, then every second; a burst's balls come 0.3, 0.5 and 0.7 s later
    };
    // The 2.3 s window holds two rounds. Singles come at 0.5 and 1.5 s, which makes 2, and the
    // next at 2.5 s is too late; bursts give balls at 0.8, 1.0, 1.2, 1.8, 2.0 and 2.2 s, which
    // makes 6.
    for (const Case& c :
         {Case{12, false, 2}, Case{12, true, 6}, Case{22, false, 2}, Case{22, true, 6}, Case{33, false, 2}, Case{33, true, 6}}) {
        SCOPED_TRACE("level " + std::to_string(c.id) + (c.replay ? " replayed" : ""));
        ZombieLevel l(c.id, c.replay);
        // Up to 2.3 s after the level started: shots at 0.5 and 1.5, or balls at 0.8 to 2.2.
        EXPECT_EQ(l.fired(2.3f - static_cast<float>(l.t.engine.clock().time)), c.balls);
        // The defence line is up only in replays.
        ASSERT_NE(l.line(), nullptr);
        EXPECT_EQ(l.line()->gameObject().activeSelf(), c.replay);
    }
}

TEST(ZombieWavesTest, OtherLevelsFollowTheMachinesOwnSetting) {
    for (bool bursts : {false, true}) {
        Levels l(1, {});
        l.loadLevel(1);
        auto& aim = l.t.engine.createObject("Aim");
        aim.transform().setPosition({0, 0.3f, 1});
        auto* machine = &l.t.engine.createObject("Machine").addComponent<BallThrowerMachine>();
        machine->muzzle = aim.transform();
        machine->target = aim.transform();
        machine->ball = engine::Prefab{"templates/zombies/machine_ball.json"};
        machine->Shoot3Balls = bursts;
        // The machine's fields must be set before this frame, because the checks expect its shots
        // to be scheduled by the end of it.
        l.t.frames(1);
        EXPECT_EQ(machine->isInvoking("projectBall_threeBalls"), bursts);
        EXPECT_EQ(machine->isInvoking("projectBall"), !bursts);
    }
}

TEST(ZombieWavesTest, MachineBallsKnockZombiesDownAndTheTimerWinsTheLevel) {
    ZombieLevel l(12);
    // Together with the 0.6 s step below, this brackets the win between 19.5 and 20.1 s of
    // stepping.
    l.t.seconds(19.5f);
    EXPECT_EQ(l.state(), State::Playing);
    // Zombies really are hit by the machine's balls, each counted once as a scored ball.
    EXPECT_GT(BallThrowerMachine::ZombieKilled(), 2);
    EXPECT_EQ(l.store().getInt(Consts::ScoredBalls, 0), BallThrowerMachine::ZombieKilled());
    l.t.seconds(0.6f);
    EXPECT_EQ(l.state(), State::Win);
    l.t.seconds(1.6f);  // the win screen opens and stops the waves
    EXPECT_TRUE(l.winShown());
    EXPECT_TRUE(BallThrowerMachine::StopSpawning());
    EXPECT_TRUE(Spawner::StopSpawning());
    const int zombiesBefore = l.zombies();
    // Four seconds would hold about four shots at one a second, so a machine still running would
    // show.
    EXPECT_EQ(l.fired(4.0f), 0);
    // Fewer zombies are fine, since those already hit may still disappear; only an increase would
    // mean a new one.
    EXPECT_LE(l.zombies(), zombiesBefore);
    EXPECT_EQ(l.t.errors(), 0) << l.t.logText();
}

TEST(ZombieWavesTest, ABurstScheduledJustBeforeTheEndFiresNothingAfterIt) {
    ZombieLevel l(12, true);
    // The first burst is scheduled 0.5 s in; its shots would come 0.3, 0.5 and 0.7 s later.
    l.t.seconds(0.55f);
    // No ball yet proves that the win falls between the scheduling and the first shot. The second
    // watched afterwards reaches past the burst's last ball at 1.2 s.
    ASSERT_EQ(l.machine().instBall.get(), nullptr);
    l.game().GameWin();
    EXPECT_EQ(l.fired(1.0f), 0);
}

TEST(ZombieWavesTest, AZombieCrossingTheLineInAReplayLosesTheLevelOnce) {
    ZombieLevel l(12, true);
    ASSERT_TRUE(l.line()->gameObject().activeSelf());
    BallThrowerMachine::StopSpawning() = true;  // the machine stays silent, so the zombies come through
    // The cap of 900 frames is 15 s of game time; if no zombie arrives, the loop ends and the
    // state check fails instead of the test hanging.
    int frames = 0;
    while (l.state() == State::Playing && frames++ < 60 * 15) l.t.frames(1);
    EXPECT_EQ(l.state(), State::GameOver);
    EXPECT_TRUE(l.loseShown());
    EXPECT_TRUE(Spawner::StopSpawning());
    const int zombies = l.zombies();
    l.t.seconds(3);
    EXPECT_LE(l.zombies(), zombies) << "no zombie comes after the loss";

    // A zombie at the line after a win does not turn it into a loss.
    ZombieLevel won(12, true);
    won.game().GameWin();
    auto& zombie = won.t.engine.createObject("Zombie");
    zombie.setTag(std::string(Tags::Zombie));
    // The trigger is called directly with a collider on an object tagged as a zombie, so the check
    // does not wait for one to walk there.
    won.line()->onTriggerEnter(zombie.addComponent<engine::SphereCollider>());
    EXPECT_EQ(won.state(), State::Win);
}

TEST(ZombieWavesTest, AZombieReactsOnlyOnce) {
    struct Case {
        std::vector<const char*> touches;
        int killed, arrived;
    };
    // The first touch decides and the second must change nothing: a ball of either kind counts as
    // a kill, the machine as an arrival.
    for (const Case& c : {Case{{"MachineBall", "MachineBall"}, 1, 0}, Case{{"ThrowerMachine", "MachineBall"}, 0, 1},
                          Case{{"MachineBall", "ThrowerMachine"}, 1, 0}, Case{{"Ball", "MachineBall"}, 1, 0}}) {
        ZombieLevel l(12);
        // Machine and spawner are both silenced so that only the touches made below can move the
        // counters.
        BallThrowerMachine::StopSpawning() = true;
        Spawner::StopSpawning() = true;
        auto& zombie = l.t.engine.instantiate("templates/zombies/zombie.json");
        l.t.frames(1);
        std::vector<engine::GameObject*> balls;
        for (const char* tag : c.touches) {
            auto& other = l.t.engine.createObject(std::string("Touch") + tag);
            other.setTag(tag);
            balls.push_back(&other);
            zombie.getComponent<Zombie>()->onTriggerEnter(other.addComponent<engine::SphereCollider>());
        }
        // Exact values work here only because the static counters start from zero for each newly
        // loaded level.
        EXPECT_EQ(BallThrowerMachine::ZombieKilled(), c.killed);
        EXPECT_EQ(BallThrowerMachine::ZombieHitTheMachine(), c.arrived);
        EXPECT_EQ(l.store().getInt(Consts::ScoredBalls, 0), c.killed);
        l.t.seconds(1.6f);
        EXPECT_EQ(l.t.engine.find("Zombie"), nullptr) << "down or arrived, the zombie goes";
    }
}

TEST(ZombieWavesTest, BrokenWaveContentNamesTheFileThePlaceAndTheProblem) {
    struct Case {
        const char* file;
        const char* place;
        const char* problem;
    };
    for (const Case& c : {Case{"templates/bad/machine_without_target.json", "components[0](BallThrowerMachine)", "target"},
                          Case{"templates/bad/spawner_without_points.json", "children[0](Spawner)", "spawn point"}}) {
        testing_support::TestEngine t(1, std::filesystem::path(LOBSHOT_SOURCE_DIR) / "tests/fixtures/shooting");
        const auto objects = t.engine.objects().size();
        try {
            t.engine.instantiate(c.file);
            ADD_FAILURE() << c.file << " loaded";
        } catch (const engine::ContentError& e) {
            EXPECT_EQ(e.file(), c.file);
            // The place and the problem are matched as substrings, so the messages may say more,
            // while the file must match exactly.
            EXPECT_NE(e.place().find(c.place), std::string::npos) << e.what();
            EXPECT_NE(e.problem().find(c.problem), std::string::npos) << e.what();
        }
        t.frames(1);
        EXPECT_EQ(t.engine.objects().size(), objects) << "nothing of a broken file is left";
    }
}
