/*
 * Checks the on-screen notice that appears when the store cannot save. A store that fails to save
 * is made by opening the same file twice, and the notice is then followed through frames and
 * seconds. It should show once, go after SaveNotice::kSeconds and stay away when saving works.
 */
#include "engine/platform/SaveNotice.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/store/Store.h"
#include "engine/ui/Text.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/TestEngine.h"

using engine::SaveNotice;
using engine::Store;
using testing_support::ScratchDir;
using testing_support::TestEngine;

TEST(SaveNotice, SaysOnceThatProgressCannotBeSavedAndGoesAfterAFewSeconds) {
    // Declared first so that it outlives both stores and the engine.
    ScratchDir dir("notice");
    const auto file = dir.path / "store.sqlite3";
    // Must stay open for the whole test: holding the file is what keeps the engine's own store
    // from saving.
    auto owner = Store::open(file, [](const std::string&) {});  // another running copy
    TestEngine t;
    t.engine.setStore(Store::open(file, [](const std::string&) {}));
    auto& notice = t.engine.system<SaveNotice>();
    t.frames(1);
    ASSERT_NE(notice.shown(), nullptr);
    EXPECT_EQ(notice.shown()->getComponentInChildren<engine::Text>()->text, "Progress cannot be saved");
    t.seconds(SaveNotice::kSeconds + 0.1f);
    EXPECT_EQ(notice.shown(), nullptr);
    // Neither a new scene nor twice the display time may bring the notice back.
    t.engine.scenes().createScene("Next");
    t.seconds(SaveNotice::kSeconds * 2);
    EXPECT_EQ(notice.shown(), nullptr) << "once a run";
}

TEST(SaveNotice, StaysAwayWhileTheStoreSaves) {
    ScratchDir dir("notice");
    TestEngine t;
    t.engine.setStore(Store::open(dir.path / "store.sqlite3", [](const std::string&) {}));
    auto& notice = t.engine.system<SaveNotice>();
    // Gives the store something real to save, so the absence of a notice covers a write and not
    // only an idle store.
    t.engine.store().setInt("Level", 2);
    t.frames(30);
    EXPECT_EQ(notice.shown(), nullptr);
}
