/*
 * Drives the level manager through whole scene loads and checks which catalogue level is played,
 * what is saved and what the level brings with it. Most tests write "Level" and
 * "GlobalLevelCounter" to the store, load a scene of the fixture content and run a few frames,
 * then read the level instance, the store and the log. The level id and the level number shown to
 * the player are separate counters and can move apart. Values that a test must override by hand
 * are set between the first frame after the load and the frames that follow.
 */
#include "game/core/LevelManager.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "game/core/BallHolderValues.h"
#include "game/core/Key.h"
#include "game/core/ObjectStatus_LevelVariation.h"
#include "game/core/SaveManager.h"
#include "game/core/Tags.h"
#include "tests/game/core/LevelFixture.h"

using level_testing::Levels;
using Tolvan::ZovoDade::LevelManager;

namespace {
// What the win screen's continue does, then the reload it asks for.
void winAndContinue(Levels& l) {
    // NextGame only asks for the reload, so the new level can be read after these frames and not
    // before.
    l.game().NextGame();
    l.t.frames(3);
}
}  // namespace

TEST(LevelManagerTest, FreshStorePlaysTheFirstLevelWithTheBarReadingOneAndTwo) {
    Levels l;
    l.load();
    EXPECT_EQ(l.levelName(), "TwoCups");
    EXPECT_EQ(l.levelId(), 1);
    EXPECT_EQ(LevelManager::GlobalLevelCounter(), 1);
    EXPECT_EQ(l.text("UI/Bar/Current"), "1");
    EXPECT_EQ(l.text("UI/Bar/Next"), "2");
    EXPECT_EQ(l.game().CupsLeft(), 2);
    EXPECT_EQ(l.levels().StartingLevelCubs, 2);
    EXPECT_EQ(l.levels().MaxUniqeLevels, 14);
    EXPECT_TRUE(l.t.log().contains("local Level1"));
    EXPECT_TRUE(l.t.log().contains("GlobalLevelCounter1"));
    EXPECT_EQ(l.t.errors(), 0) << l.t.logText();
}

TEST(LevelManagerTest, WinningMovesToTheNextLevelAndCountsTheNumberUp) {
    Levels l;
    l.load();
    winAndContinue(l);
    EXPECT_EQ(l.levelId(), 2);
    EXPECT_EQ(l.levelName(), "OneCup");
    EXPECT_EQ(l.store().getInt("Level"), 2);
    EXPECT_EQ(l.store().getInt("GlobalLevelCounter"), 2);
    EXPECT_EQ(l.text("UI/Bar/Current"), "2");
}

TEST(LevelManagerTest, AfterTheLastLevelARandomLevelFromTenIsPlayedWithoutCountingTheNumber) {
    std::set<int> drawn;
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        Levels l(seed);
        // The number is set well away from the level id, so a count that wrongly followed the id
        // would show up.
        l.store().setInt("GlobalLevelCounter", 30);
        l.loadLevel(14);
        ASSERT_EQ(l.levelId(), 14);
        winAndContinue(l);
        const int id = l.levelId();
        drawn.insert(id);
        EXPECT_GE(id, 10);
        // With 14 entries the exclusive bound is 13, so the draw gives 10, 11 or 12.
        EXPECT_LE(id, 12);  // upper bound exclusive: length - 1
        EXPECT_EQ(l.store().getInt("Level"), id);
        EXPECT_EQ(l.store().getInt("GlobalLevelCounter"), 30);
        if (id == 12) continue;  // 13 is the broken fixture level
        winAndContinue(l);       // the next win counts again
        EXPECT_EQ(l.levelId(), id + 1);
        EXPECT_EQ(l.store().getInt("GlobalLevelCounter"), 31);
    }
    // A fixed choice would leave one id in the set; twelve seeds have to give at least two.
    EXPECT_GT(drawn.size(), 1u);
}

TEST(LevelManagerTest, StoredLevelPastTheCatalogueCountsUpAndDrawsALevel) {
    std::set<int> drawn;
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        Levels l(seed);
        l.store().setInt("GlobalLevelCounter", 40);
        // Here the draw covers ids 1 to 12 rather than starting at ten, and the number goes from
        // 40 to 41, while the draw after winning the last level leaves the number alone.
        l.loadLevel(20);
        const int id = l.levelId();
        drawn.insert(id);
        EXPECT_GE(id, 1);
        EXPECT_LE(id, 12);
        EXPECT_EQ(l.store().getInt("Level"), id);
        EXPECT_EQ(l.store().getInt("GlobalLevelCounter"), 41);
        EXPECT_EQ(l.text("UI/Bar/Current"), "41");
    }
    EXPECT_GT(drawn.size(), 1u);
}

TEST(LevelManagerTest, StoredLevelBeforeTheCatalogueIsBroughtToTheFirstLevelOnce) {
    // The smallest int is included because stepping down from it, or negating it, would overflow.
    for (const int stored : {0, -3, std::numeric_limits<int>::min()}) {
        Levels l;
        l.loadLevel(stored);
        // The extra frames give a repeated correction time to show: the warning must still have
        // been logged exactly once.
        l.t.frames(10);
        EXPECT_EQ(l.levelId(), 1) << stored;
        EXPECT_EQ(l.levelName(), "TwoCups") << stored;
        EXPECT_EQ(l.store().getInt("Level"), 1) << stored;
        EXPECT_EQ(l.t.log().count(engine::LogLevel::Warning, "Stored level " + std::to_string(stored) + " is before the catalogue"), 1)
            << l.t.logText();
    }
}

TEST(LevelManagerTest, TheLevelNumberStopsAtTheLargestInt) {
    Levels l;
    l.store().setInt("GlobalLevelCounter", std::numeric_limits<int>::max());
    l.load();
    // One more than the largest int would be signed overflow, so the number stays put while the
    // level id still goes from 1 to 2.
    winAndContinue(l);
    EXPECT_EQ(l.levelId(), 2);
    EXPECT_EQ(l.store().getInt("GlobalLevelCounter"), std::numeric_limits<int>::max());
}

TEST(LevelManagerTest, EntryWithIdZeroIsSkippedToTheNextId) {
    Levels l;
    l.loadLevel(0, "GameSkip");
    EXPECT_EQ(l.levelName(), "TwoCups");
    EXPECT_EQ(l.levelId(), 1);
    EXPECT_EQ(l.store().getInt("Level"), 1);
}

TEST(LevelManagerTest, LevelThatDoesNotLoadIsLoggedAndSkipped) {
    Levels l;
    // Level 13 points at levels/broken.json; the failure is logged once and play moves on to 14.
    l.loadLevel(13);
    l.t.frames(3);  // the skip reloads the scene
    EXPECT_EQ(l.levelId(), 14);
    EXPECT_EQ(l.t.log().count(engine::LogLevel::Error, "levels/broken.json"), 1) << l.t.logText();
}

TEST(LevelManagerTest, EmptyCatalogueLoadsNothingAndLeavesTheSavesAlone) {
    Levels l;
    l.store().setInt("GlobalLevelCounter", 7);
    l.load("GameEmpty");
    l.t.frames(10);
    EXPECT_EQ(l.object("Main/Level").transform().childCount(), 0);
    EXPECT_EQ(l.store().getInt("GlobalLevelCounter"), 7);
    // The key must be absent, not merely hold a default, so a later start still counts as having
    // no saved level.
    EXPECT_FALSE(l.store().hasKey("Level"));
    EXPECT_EQ(l.t.log().count(engine::LogLevel::Error, "The level catalogue is empty"), 1);
}

TEST(LevelManagerTest, WithSavesDisabledTheFirstLevelIsPlayedAndNothingIsSaved) {
    Levels l;
    l.store().setInt("Level", 3);
    l.t.engine.scenes().loadScene("Game");
    l.t.frames(1);
    // Switched off after the load, since a SaveManager takes this flag from its own field when it
    // wakes, and before the frames in which the level is built.
    Tolvan::ZovoDade::SaveManager::SavesEnabled() = false;
    l.t.frames(2);
    EXPECT_EQ(l.levelName(), "TwoCups");
    l.game().NextGame();
    EXPECT_TRUE(l.t.log().contains("Saves are disabled."));
    // The stored 3 is neither used to choose the level nor overwritten by the win.
    EXPECT_EQ(l.store().getInt("Level"), 3);
}

TEST(LevelManagerTest, PausingStoresTheLevelOnceMoreButResumingDoesNot) {
    Levels l;
    l.loadLevel(2);
    // 99 is a marker: if it is still there nothing was written, and if it turns back into 2 the
    // current level was stored.
    l.store().setInt("Level", 99);
    // The argument tells whether the game is being paused, so false is the resume and must leave
    // the marker alone. Quitting, further down, stores the level just as pausing does.
    l.t.engine.pause(false);
    EXPECT_EQ(l.store().getInt("Level"), 99);
    l.t.engine.pause(true);
    EXPECT_EQ(l.store().getInt("Level"), 2);
    l.store().setInt("Level", 99);
    l.t.engine.quit();
    EXPECT_EQ(l.store().getInt("Level"), 2);
}

TEST(LevelManagerTest, KeyDropsOnABasketAboutOneLoadInThreeAndRidesAboveIt) {
    Levels l;
    int keys = 0;
    const int loads = 150;
    for (int i = 0; i < loads; ++i) {
        // The same engine is reloaded each time, so the random sequence runs on from load to load,
        // and a key left over from the load before would break the limit of one below.
        l.loadLevel(3);
        auto all = l.t.engine.findObjectsWithTag(Tags::Key);
        ASSERT_LE(all.size(), 1u);
        if (all.empty()) continue;
        ++keys;
        auto* key = all.front()->getComponent<Key>();
        ASSERT_TRUE(key && key->riding());
        ASSERT_TRUE(key->rideTarget()->compareTag(Tags::BasketB));
        // A riding key sits one unit above its basket; the small tolerance allows for float
        // rounding.
        EXPECT_NEAR(glm::distance(all.front()->transform().position(), key->rideTarget()->transform().position() + engine::Vec3(0, 1, 0)),
                    0, 1e-4f);
    }
    // With 150 loads the expected count is 50, and the strict bounds accept 31 to 69.
    EXPECT_GT(keys, loads / 3 - 20);
    EXPECT_LT(keys, loads / 3 + 20);
}

TEST(LevelManagerTest, LevelWithoutBasketsNeverGetsAKey) {
    Levels l;
    // If keys dropped here one time in three as well, thirty loads without any would happen only
    // about five times in a million.
    for (int i = 0; i < 30; ++i) {
        l.loadLevel(4);
        ASSERT_EQ(l.t.engine.findWithTag(Tags::Key), nullptr);
    }
}

namespace {
// Throws the ball at the launch spot (as the launch controller marks it) and asks for the next.
void throwAndSpawn(Levels& l) {
    // A missing ball or one without BallHolderValues is passed over, and the next ball is still
    // asked for.
    if (auto ball = l.balls().ball)
        if (auto* h = ball->getComponent<BallHolderValues>()) h->isReady = false;
    l.balls().SpawnBall();
    l.t.frames(1);
}
}  // namespace

TEST(LevelManagerTest, WingedBallComesWithTheLastBallOfAMultiCupLevelOnce) {
    struct Case {
        int level;
        int throws;
        bool offered;
    } cases[] = {
        {1, 2, false},  // two cups, three balls: one still to hand out
        {1, 3, true},   // the last one handed out
        {2, 2, false},  // a single cup never offers it
        {4, 3, true},
    };
    for (auto c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", throws " + std::to_string(c.throws));
        Levels l;
        l.loadLevel(c.level);
        for (int i = 0; i < c.throws; ++i) throwAndSpawn(l);
        // The offer depends on both the cups and the balls: level 1 gives none after two throws
        // and one after three, and level 2 gives none because it has a single cup.
        EXPECT_EQ(l.t.engine.findObjectsWithTag(Tags::WingedBall).size(), c.offered ? 1u : 0u);
        if (!c.offered) continue;
        // More balls and the last one again: still only the one offer of this load.
        l.balls().AddBalls(1);
        throwAndSpawn(l);
        throwAndSpawn(l);
        EXPECT_EQ(l.t.engine.findObjectsWithTag(Tags::WingedBall).size(), 1u);
        EXPECT_EQ(l.t.engine.findWithTag(Tags::WingedBall)->transform().position(), engine::Vec3(-2, 2, 1));
    }
}

TEST(LevelManagerTest, TimedLevelWinsWhenItsTimeIsUpAndHasNoBallSupply) {
    Levels l;
    l.loadLevel(5);
    EXPECT_EQ(l.t.engine.findWithTag(Tags::Ball), nullptr);
    EXPECT_FALSE(l.object("UI/BallCounter").activeSelf());
    // Together with the next step this brackets the end of the time: still playing after 3.8 s,
    // won by 4.1 s. The win screen may come later, within another 1.6 s.
    l.t.seconds(3.8f);
    EXPECT_EQ(l.state(), Tolvan::ZovoDade::GameManager::GameState::Playing);
    l.t.seconds(0.3f);
    EXPECT_EQ(l.state(), Tolvan::ZovoDade::GameManager::GameState::Win);
    l.t.seconds(1.6f);
    EXPECT_TRUE(l.winShown());
}

TEST(LevelManagerTest, LastLevelHidesItsLastObjects) {
    Levels l;
    l.loadLevel(6);
    EXPECT_EQ(l.settings().LastObjects.size(), 2u);
    for (auto& o : l.settings().LastObjects) EXPECT_FALSE(o->activeSelf());
    // The cup stands in the same level but not in LastObjects, so it shows that only the listed
    // objects are hidden.
    EXPECT_TRUE(l.level().childByName("cup")->activeSelf());
}

TEST(LevelManagerTest, VariationsAreEnabledOnlyAfterTheFirstPassAndThreeTimesAtLevelNumberFifteen) {
    struct Case {
        // globalLevel decides whether variations are used at all: 14 gives none and 15 gives one.
        // With levelNumber 15 there are three picks, which may fall on the same variation, so one
        // to three end up enabled.
        int globalLevel;
        int levelNumber;
        int minEnabled, maxEnabled;
    } cases[] = {{14, 1, 0, 0}, {15, 1, 1, 1}, {15, 15, 1, 3}};
    for (auto c : cases) {
        for (std::uint32_t seed = 1; seed <= 4; ++seed) {
            SCOPED_TRACE("level number " + std::to_string(c.globalLevel) + ", seed " + std::to_string(seed));
            Levels l(seed);
            l.store().setInt("GlobalLevelCounter", c.globalLevel);
            l.store().setInt("Level", 12);
            l.t.engine.scenes().loadScene("Game");
            l.t.frames(1);
            // Set after the first frame and before the next two, so the level is set up with this
            // number instead of the scene's.
            l.levels().levelNumber = c.levelNumber;
            l.t.frames(2);
            int enabled = 0;
            // Each enabled variation adds one, as the bool converts to 0 or 1.
            for (auto& v : l.settings().VariationSelector) enabled += v->enabled();
            EXPECT_GE(enabled, c.minEnabled);
            EXPECT_LE(enabled, c.maxEnabled);
        }
    }
}

TEST(LevelManagerTest, SpeechBubbleShowsOnceAndTheFirstPressDismissesIt) {
    Levels l;
    l.loadLevel(11);
    auto& bubble = l.object("UI/Bubble");
    EXPECT_TRUE(bubble.activeSelf());
    EXPECT_EQ(l.text("UI/Bubble/Label"), "Aim for the cup");
    EXPECT_EQ(l.store().getString("SpeachPubleForOnce"), "SpeachPubleForOnce_L110");

    l.t.engine.input().pointerDown({500, 500});
    l.t.frames(1);
    l.t.engine.input().pointerUp({500, 500});
    // The press does not hide the bubble at once: it still shows after 0.5 s and is gone by 1.1 s.
    l.t.seconds(0.5f);
    EXPECT_TRUE(bubble.activeSelf());
    l.t.seconds(0.6f);
    EXPECT_FALSE(bubble.activeSelf());

    l.loadLevel(11);  // a retry of the same level: no bubble again
    // Looked up again because the reload replaces the scene's objects, so the earlier reference
    // must not be used here.
    EXPECT_FALSE(l.object("UI/Bubble").activeSelf());
}
