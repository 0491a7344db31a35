/*
 * Checks which environment of the prefab is shown for a stored level number, and which materials
 * its court then gets. Each case builds a fresh engine, writes the counters to its store and only
 * then instantiates templates/environments.json, because the choice is made from the stored
 * values. The outcome is read back from the active child, the store, the log and the materials
 * held by FloorPlaneCourtManager.
 */
#include "game/core/EnvironmentSelector.h"

#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "game/core/FloorPlaneCourtManager.h"
#include "tests/game/core/LevelFixture.h"

using level_testing::kLevelContent;

namespace {
// The environments as the Game scene holds them, built for a stored level number.
int shownEnvironment(engine::Engine& e) {
    auto& set = e.instantiate(engine::Prefab{"templates/environments.json"});
    // The first active child counts as the one shown; with none active the result is -1, which
    // matches no case.
    for (int i = 0; i < set.transform().childCount(); ++i)
        if (set.child(i)->activeSelf()) return i;
    return -1;
}
}  // namespace

TEST(LevelEnvironmentTest, EveryFifthLevelNumberMovesToTheNextEnvironmentOnItsFirstPlayOnly) {
    struct Case {
        int levelNumber;
        int storedEnvironment;
        bool switchedBefore;
        int shown;
    } cases[] = {
        {1, 0, false, 0},  {4, 0, false, 0},  {5, 0, false, 1},  {5, 1, true, 1},  // replay of 5 keeps it
        {10, 1, false, 2}, {15, 2, false, 3}, {20, 3, false, 0},                   // cycles
        {7, 9, false, 0},                                                          // a stored index past the list shows the first
    };
    for (auto c : cases) {
        SCOPED_TRACE("level number " + std::to_string(c.levelNumber));
        testing_support::TestEngine t(1, kLevelContent);
        auto& store = t.engine.store();
        store.setInt("GlobalLevelCounter", c.levelNumber);
        store.setInt("CurrentEnvironmentCounter", c.storedEnvironment);
        // The flag key ends in the level number, so each multiple of five has its own. At 5 with
        // environment 0 the switch stores 1 and sets the flag; a replay with 1 stored and the flag
        // set stays at 1.
        const std::string flag = "IsSelectedEnvirommentbefore" + std::to_string(c.levelNumber);
        if (c.switchedBefore) store.setString(flag, "true");
        EXPECT_EQ(shownEnvironment(t.engine), c.shown);
        // The log carries the index as stored before the switch: for {10, 1} it says 1 although 2
        // is shown.
        EXPECT_TRUE(t.log().contains("CurrentEnvironment " + std::to_string(c.storedEnvironment)));
        if (c.levelNumber % 5 == 0) {
            EXPECT_EQ(store.getString(flag), "true");
            EXPECT_EQ(store.getInt("CurrentEnvironmentCounter"), c.shown);
        } else {
            EXPECT_FALSE(store.hasKey(flag));
        }
    }
}

TEST(LevelEnvironmentTest, FirstCourtTakesAColourSchemeOtherCourtsTheirMaterials) {
    for (int environment : {0, 2}) {
        SCOPED_TRACE(environment);
        testing_support::TestEngine t(1, kLevelContent);
        t.engine.store().setInt("CurrentEnvironmentCounter", environment);
        auto& set = t.engine.instantiate(engine::Prefab{"templates/environments.json"});
        // Unlike the shown child, which is read without running a frame, the materials are read
        // after one.
        t.frames(1);
        auto& looks = *set.getComponent<FloorPlaneCourtManager>();
        auto* court = looks.CourtMat->getComponent<engine::MeshRenderer>();
        if (environment == 0) {
            EXPECT_EQ(looks.court->color, engine::Color(0, 0, 1, 1));
            EXPECT_EQ(looks.floor->color, engine::Color(0, 1, 0, 1));
            EXPECT_EQ(looks.stadium->color, engine::Color(1, 0, 0, 1));
            EXPECT_EQ(court->drawColor(), engine::Color(0, 0, 1, 1));  // shares the recoloured material
        } else {
            EXPECT_EQ(court->sharedMaterial(), looks.Court_materials[2].court);
            EXPECT_EQ(looks.FloorMat->getComponent<engine::MeshRenderer>()->sharedMaterial(), looks.Court_materials[2].floor);
        }
    }
}
