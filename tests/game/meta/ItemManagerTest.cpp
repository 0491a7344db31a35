/*
 * Puts a single item into a bare engine, lets one frame pass and reads whether the item is still
 * active, for each pairing of four environments with two tags.
 */
#include "game/meta/ItemManager.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/store/Store.h"
#include "tests/support/TestEngine.h"

// Ski items show only on the ice, and there every other item steps aside.
TEST(ItemManagerTest, SkiItemsBelongToTheIceOnly) {
    for (int environment : {0, 1, 2, 3}) {
        for (const std::string tag : {"SkiItem", "Untagged"}) {
            testing_support::TestEngine t;
            t.engine.store().setInt("CurrentEnvironmentCounter", environment);
            auto& item = t.engine.createObject("Item");
            item.setTag(tag);
            auto& manager = item.addComponent<ItemManager>();
            t.frames(1);
            const bool ice = environment == ItemManager::kIceEnvironment, ski = tag == "SkiItem";
            // Equal means shown: a ski item on the ice or another item off it. The two mixed
            // pairings hide the item.
            EXPECT_EQ(item.activeSelf(), ice == ski) << environment << " " << tag;
            EXPECT_EQ(manager.isIceItem, ice && ski);
        }
    }
}
