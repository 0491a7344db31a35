/*
 * Checks the level numbers on the progress bar and how its fill grows with the targets hit. The
 * numbers are set when the game starts; the fill is worked out from the cup count of the level
 * manager, which has to be in place before the first hit.
 */
#include "game/core/LevelProgressBar.h"

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/LevelManager.h"
#include "tests/game/core/SpineFixture.h"

using spine_testing::Spine;
using Tolvan::ZovoDade::LevelManager;

namespace {

// A level manager that never wakes, for its cup count alone.
void levelWithCups(Spine& s, int cups) {
    auto& holder = s.t.engine.createObject("LevelManager");
    holder.setActive(false);
    auto& levels = holder.addComponent<LevelManager>();
    levels.StartingLevelCubs = cups;
    LevelManager::inst() = &levels;
}

}  // namespace

TEST(ProgressBarTest, LevelStartShowsThisAndTheNextLevelNumber) {
    Spine s;
    LevelManager::GlobalLevelCounter() = 27;
    s.game().StartGame();
    auto& bar = *s.ui().levelProgressBar;
    EXPECT_EQ(bar.currentLevelNumber->text, "27");
    EXPECT_EQ(bar.nextLevelNumber->text, "28");
}

TEST(ProgressBarTest, FillGrowsWithEveryTargetHit) {
    struct Case {
        int cups;
        std::vector<float> fills;
    };
    // With 3 cups the fills are 1/3, 2/3 and 1, and a fourth hit stays at 1. With 0 cups the first
    // hit fills the bar, so the count must not be used as a plain divisor.
    for (const Case& c : {Case{4, {0.25f, 0.5f, 0.75f, 1.0f}}, Case{3, {1 / 3.0f, 2 / 3.0f, 1.0f, 1.0f}}, Case{0, {1.0f}}}) {
        SCOPED_TRACE(c.cups);
        Spine s;
        levelWithCups(s, c.cups);
        auto& bar = *s.ui().levelProgressBar;
        EXPECT_EQ(bar.filledSlider->fill(), 0.0f);  // the scene's value is cleared on start
        for (float expected : c.fills) {
            bar.SetLevelSilder();
            EXPECT_FLOAT_EQ(bar.filledSlider->fill(), expected);
        }
    }
}
