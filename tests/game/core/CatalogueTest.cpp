/*
 * Plays the entries of catalogue.json through the level fixture and checks the whole set for
 * numbering, target positions, distinct layouts and whether it can be won. The entries are read
 * once per test. A fresh fixture then loads the entry under test, so nothing a level leaves behind
 * in its fixture reaches the next one. Throwing levels are driven by CataloguePlayer, and levels
 * without a main ball are run until their time is up. SCOPED_TRACE puts the level number into
 * failure messages, because one test body covers many levels.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/content/ContentLoader.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/LevelManager.h"
#include "game/core/LocalLevelManager.h"
#include "game/modes/climb/EGGGameManager.h"
#include "game/modes/match/TestGameManager.h"
#include "tests/game/core/CataloguePlayer.h"

using level_testing::CataloguePlayer;
using level_testing::Levels;
using Tolvan::ZovoDade::LevelManager;
using State = Tolvan::ZovoDade::GameManager::GameState;

namespace {

// The engine lives only for this call, so callers work with the returned entries and build their
// own engine through playLevel.
std::vector<Level> catalogue() {
    testing_support::TestEngine t;
    return LevelManager::ReadCatalogue(t.engine.content(), "catalogue.json");
}

// A level of the game's own catalogue as it is played at that level number.
std::unique_ptr<Levels> playLevel(int id, int levelNumber = 0, std::uint32_t seed = 0) {
    // A seed of 0 means "use the level id", which keeps a run repeatable while giving different
    // levels different seeds.
    auto l = std::make_unique<Levels>(seed ? seed : static_cast<std::uint32_t>(id), std::filesystem::path());
    // Both numbers have to be stored before load(). They can differ: playLevel(5) stores 5 twice,
    // while playLevel(5, 100, 2) keeps level 5 but counts it as the hundredth, with seed 2.
    l->store().setInt("Level", id);
    l->store().setInt("GlobalLevelCounter", levelNumber ? levelNumber : id);
    l->load();
    return l;
}

}  // namespace

TEST(CatalogueTest, HoldsAtLeastFortyLevelsNumberedFromOneWithoutGaps) {
    const auto levels = catalogue();
    ASSERT_GE(levels.size(), 40u);
    // A set drops duplicates, so two entries sharing a file would leave it smaller than the
    // catalogue.
    std::set<std::string> files;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        EXPECT_EQ(levels[i].id, static_cast<int>(i) + 1);
        EXPECT_GE(levels[i].balls, 1) << "level " << levels[i].id;
        files.insert(levels[i].levelPrefab.path);
    }
    EXPECT_EQ(files.size(), levels.size()) << "one file per level";
}

TEST(CatalogueTest, EveryLevelLoadsCleanlyWithOneLevelSettings) {
    for (const auto& entry : catalogue()) {
        SCOPED_TRACE("level " + std::to_string(entry.id));
        auto l = playLevel(entry.id);
        EXPECT_EQ(l->levelId(), entry.id);
        EXPECT_EQ(l->level().getComponentsInChildren<LocalLevelManager>(true).size(), 1u);
        EXPECT_EQ(l->t.errors(), 0) << l->t.logText();
        EXPECT_EQ(l->state(), State::Playing);
    }
}

TEST(CatalogueTest, TargetsAndTheirMovesStayWithinTheAimLimitsOfTheFirstCourt) {
    for (const auto& entry : catalogue()) {
        SCOPED_TRACE("level " + std::to_string(entry.id));
        auto l = playLevel(entry.id);
        for (auto* cup : l->level().getComponentsInChildren<Tolvan::ZovoDade::Cup>()) {
            const auto p = cup->transform().position();
            EXPECT_LE(std::abs(p.x), 7) << cup->name();
            EXPECT_GT(p.z, 0) << cup->name();
            EXPECT_LE(p.z, 8.5f) << cup->name();
        }
        // Both ends of a move are held to the same box as the targets at rest. The box is convex,
        // so a straight line between two ends inside it stays inside too. An end that is not set
        // is skipped.
        for (auto* v : l->level().getComponentsInChildren<ObjectStatus_LevelVariation>(true))
            for (auto& end : {v->FirstBoundary, v->SecondBoundary})
                if (end) {
                    EXPECT_LE(std::abs(end->position().x), 7);
                    EXPECT_GT(end->position().z, 0);
                    EXPECT_LE(end->position().z, 8.5f);
                }
    }
}

TEST(CatalogueTest, NoTwoLevelsLayOutTheSameTargets) {
    std::map<std::string, int> layouts;
    for (const auto& entry : catalogue()) {
        auto l = playLevel(entry.id);
        // Sorted parts make the key independent of the order of the children, and a multiset keeps
        // equal parts, so two alike targets differ from one.
        std::multiset<std::string> parts;
        for (auto* cup : l->level().getComponentsInChildren<Tolvan::ZovoDade::Cup>()) {
            const auto p = cup->transform().position();
            // Positions are cut to tenths: x 1.27 and z 6.5 give "12,65", so targets less than a
            // tenth apart can count as the same. Three letters of the name make cupA and cupB
            // alike. Height and moves are not part of the key.
            parts.insert(cup->tag() + cup->name().substr(0, 3) + std::to_string(int(p.x * 10)) + "," + std::to_string(int(p.z * 10)));
        }
        std::string key;
        for (auto& s : parts) key += s + ";";
        if (key.empty()) key = "timed " + std::to_string(entry.id);  // the bonus and last levels
        // emplace leaves an existing entry alone, so on a clash the iterator still holds the
        // earlier level for the message.
        auto [it, fresh] = layouts.emplace(key, entry.id);
        EXPECT_TRUE(fresh) << "levels " << it->second << " and " << entry.id << " are the same";
    }
}

TEST(CatalogueTest, EveryLevelIsWonWithItsBallsThrownFromTheLaunchSpot) {
    for (const auto& entry : catalogue()) {
        SCOPED_TRACE("level " + std::to_string(entry.id));
        auto l = playLevel(entry.id);
        if (EGGGameManager::inst()) continue;  // climbs are turned, not thrown: the autoplayer plays them
        // Match levels are won by swipes; the autoplayer test plays them.
        if (l->level().getComponentInChildren<RallexAsset::TestGameManager>()) continue;
        if (!l->settings().isNeedMainBall) {
            // Bonus and last levels end by time.
            l->t.seconds(l->settings().EndAfterSeconds + 0.1f);
            EXPECT_EQ(l->state(), State::Win);
            continue;
        }
        CataloguePlayer player(*l);
        player.play();
        EXPECT_EQ(l->state(), State::Win) << player.throws << " throws, " << l->game().CupsLeft() << " targets left";
        // One throw beyond the entry's number is accepted: an entry with 2 balls may take 3.
        EXPECT_LE(player.throws, entry.balls + 1);
        for (auto& aim : player.aims) {
            EXPECT_LE(std::abs(aim.x), 7);
            // Aims may reach half a unit deeper than the 8.5 allowed for the targets themselves.
            EXPECT_LE(aim.z, 9);
        }
    }
}

TEST(CatalogueTest, ReplayedLevelsWithTheirVariationsAreStillWon) {
    for (const auto& entry : catalogue()) {
        // Seeds start at 1 because playLevel replaces 0 with the level id. The level number 100 is
        // the same for all entries, so the seed is what varies between the three runs.
        for (std::uint32_t seed = 1; seed <= 3; ++seed) {
            SCOPED_TRACE("level " + std::to_string(entry.id) + " seed " + std::to_string(seed));
            auto l = playLevel(entry.id, 100, seed);
            if (!l->settings().isNeedMainBall) continue;
            CataloguePlayer player(*l);
            player.play();
            EXPECT_EQ(l->state(), State::Win) << player.throws << " throws, " << l->game().CupsLeft() << " targets left";
            EXPECT_LE(player.throws, entry.balls + 1);
        }
    }
}

TEST(CatalogueTest, EveryBasketOfTheCatalogueLooksDifferentOnceItCounted) {
    int baskets = 0;
    for (const auto& entry : catalogue()) {
        SCOPED_TRACE("level " + std::to_string(entry.id));
        auto l = playLevel(entry.id);
        auto settings = LocalLevelManager::inst();
        for (auto* cup : l->level().getComponentsInChildren<Tolvan::ZovoDade::Cup>()) {
            if (!Tags::contains(cup->name(), Tags::BasketName)) continue;
            ++baskets;
            auto* look = cup->getComponentInChildren<engine::MeshRenderer>();
            ASSERT_TRUE(look);
            // Taken before the hit is reported, since the call below is expected to swap the
            // material.
            const auto open = look->sharedMaterial();
            settings->TheBasketIsHittedWithBall(cup->gameObject());
            // Checked apart from the comparison, because a null material would also differ from
            // the open one.
            EXPECT_TRUE(look->sharedMaterial());
            EXPECT_NE(look->sharedMaterial(), open) << cup->name();
        }
    }
    // Keeps the test from passing without having compared anything, should the name filter stop
    // matching.
    EXPECT_GT(baskets, 20);
}
