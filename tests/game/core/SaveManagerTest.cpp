#include "game/core/SaveManager.h"

#include <gtest/gtest.h>

#include "engine/store/Store.h"
#include "game/core/Consts.h"
#include "tests/support/TestEngine.h"

using Tolvan::ZovoDade::SaveManager;

namespace {

SaveManager& addSaveManager(testing_support::TestEngine& t, bool savesEnabled, bool clearSavesOnStart) {
    auto& holder = t.engine.createObject("SaveManager");
    holder.setActive(false);  // fields first, then awake, as a scene would
    auto& saves = holder.addComponent<SaveManager>();
    saves.savesEnabled = savesEnabled;
    saves.clearSavesOnStart = clearSavesOnStart;
    holder.setActive(true);
    return saves;
}

}  // namespace

TEST(SaveManagerTest, SaveValueStoresOnlyWhileSavesAreEnabled) {
    struct Case {
        bool haveManager, savesEnabled, stored;
    };
    for (const Case c : {Case{false, false, false}, Case{true, false, false}, Case{true, true, true}}) {
        testing_support::TestEngine t;
        if (c.haveManager) addSaveManager(t, c.savesEnabled, false);
        SaveManager::SaveValue("Level", 7);
        SCOPED_TRACE(testing::Message() << "manager " << c.haveManager << " enabled " << c.savesEnabled);
        EXPECT_EQ(t.engine.store().getInt("Level", 1), c.stored ? 7 : 1);
        EXPECT_EQ(t.log().count(engine::LogLevel::Info, "Saves are disabled."), c.stored ? 0 : 1);
    }
}

TEST(SaveManagerTest, ClearSavesOnStartWipesTheStoreAtEveryCreation) {
    testing_support::TestEngine t;
    auto& store = t.engine.store();
    store.setInt(Consts::AvilableCoins, 50);
    addSaveManager(t, true, false);
    EXPECT_EQ(store.getInt(Consts::AvilableCoins), 50);
    addSaveManager(t, true, true);
    EXPECT_FALSE(store.hasKey(Consts::AvilableCoins));
    store.setString("SoundsOn", "false");
    addSaveManager(t, true, true);
    EXPECT_FALSE(store.hasKey("SoundsOn"));
}
