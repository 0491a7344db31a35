/*
 * Runs the game's own content from the start-up scene into "Game" and checks that the references
 * between the main objects are filled in. A reference left empty in the scene data would otherwise
 * show up only when some code first used it. No fixture content is passed to the engine here,
 * unlike in the other tests that use scenes.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "game/core/BallManager.h"
#include "game/core/LevelManager.h"
#include "game/core/LevelProgressBar.h"
#include "game/core/SaveManager.h"
#include "game/meta/SettingsManager.h"
#include "tests/game/core/SpineFixture.h"

using Tolvan::ZovoDade::GameManager;
using Tolvan::ZovoDade::UIManager;

// The shipped scenes: start-up into "Game", with every spine reference in place.
TEST(SplashToGameTest, StartUpSceneRunsIntoAWiredGameScene) {
    testing_support::TestEngine t;
    t.engine.scenes().loadScene(0);
    // One second leaves room for the half-second fade and for loading the next scene.
    t.seconds(1);
    ASSERT_EQ(t.engine.scenes().activeScene().name, "Game");
    EXPECT_EQ(t.log().count(engine::LogLevel::Error, "scenes/"), 0) << t.logText();

    auto& game = *GameManager::Instance();
    EXPECT_TRUE(game.levelManager);
    EXPECT_TRUE(game.ballManager);
    EXPECT_TRUE(game.UIManager);
    EXPECT_TRUE(game.ShowToturial && game.CoinText && game.CoinScoreCounterText && game.UI && game.Main);
    EXPECT_EQ(engine::Time::targetFrameRate(), 60);
    auto& ui = *UIManager::inst();
    EXPECT_TRUE(ui.gameWinUI && ui.gameOverUI && ui.levelProgressBar);
    EXPECT_FALSE(ui.gameWinUI->activeSelf());
    EXPECT_FALSE(ui.gameOverUI->activeSelf());
    EXPECT_TRUE(ui.levelProgressBar->currentLevelNumber && ui.levelProgressBar->nextLevelNumber && ui.levelProgressBar->filledSlider);
    auto& sound = *SoundManager::inst();
    EXPECT_EQ(sound.CrowdCheerssSound.size(), 3u);
    for (auto* source : {&sound.BallHitSound, &sound.BallBouncingSound, &sound.WinUISound, &sound.LoseUISound, &sound.RacketSound,
                         &sound.jumpAudio_Eggup, &sound.Referee_Whistle})
        EXPECT_TRUE(*source);
    EXPECT_TRUE(SettingsManager::inst());
    EXPECT_TRUE(Tolvan::ZovoDade::SaveManager::SavesEnabled());
    // Has to stop the test: with "Level" missing, the comparison below could pass with null on
    // both sides.
    ASSERT_NE(game.Main->transform().find("Level"), nullptr);
    EXPECT_EQ(game.levelManager->levelParent.get(), game.Main->transform().find("Level"));

    // Additive loading keeps "Game" loaded beside the new scene. The log still holds everything
    // since the start, so the error count below covers all the loads.
    t.engine.scenes().loadScene("LockerScene", engine::LoadSceneMode::Additive);
    t.frames(1);
    EXPECT_TRUE(t.engine.scenes().isLoaded("LockerScene"));
    EXPECT_EQ(t.log().count(engine::LogLevel::Error, "scenes/"), 0) << t.logText();
}
