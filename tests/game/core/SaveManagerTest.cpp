/*
 * Checks when SaveManager writes to the store, when it wipes it, and that a save is on disk as
 * soon as it is made. The manager acts on its two flags when it wakes, so the helper sets them on
 * an inactive object and then activates it. The last test needs a real process to kill, hence the
 * fork.
 */
#include "game/core/SaveManager.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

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
        // The default of 1 differs from the saved 7, so a value that was not stored reads as 1.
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
    // A second and a third manager are created in the same engine to show that the wipe comes with
    // each one and not just once per run.
    addSaveManager(t, true, true);
    EXPECT_FALSE(store.hasKey(Consts::AvilableCoins));
    store.setString("SoundsOn", "false");
    addSaveManager(t, true, true);
    EXPECT_FALSE(store.hasKey("SoundsOn"));
}

// A save is committed when it is made: a game killed before any checkpoint keeps it.
TEST(SaveManagerTest, SavedLevelSurvivesAKillBeforeAnyCheckpoint) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's directory;
    // leftovers under the same name are removed first.
    const fs::path dir = fs::temp_directory_path() / ("lobshot-killed-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const fs::path file = dir / "store.sqlite3";
    // The child kills itself with SIGKILL, so no destructor runs and nothing is closed or flushed.
    // What the parent then reads from the file must have been committed by SaveValue itself.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        testing_support::TestEngine t;
        t.engine.setStore(engine::Store::open(file));
        addSaveManager(t, true, false);
        t.engine.runFrames(2);  // the start-up checkpoint is behind us
        SaveManager::SaveValue("Level", 9);
        ::raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Makes sure the child ended by that signal and did not exit or crash before saving.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    EXPECT_EQ(engine::Store::open(file)->getInt("Level", 1), 9);
    fs::remove_all(dir);
}
