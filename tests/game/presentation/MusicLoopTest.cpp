/*
 * Steps a looping audio source through the stored sound switch going on, off and on again,
 * checking after one frame each time whether it plays.
 */
#include "game/presentation/MusicLoop.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/store/Store.h"
#include "tests/game/core/SpineFixture.h"

// The tune follows the sound switch both ways, without restarting while it is on.
TEST(MusicLoopTest, PlaysWhileTheSoundSwitchIsOnAndStopsWhenItGoesOff) {
    spine_testing::Spine s;
    auto& music = s.t.engine.createObject("Music");
    auto& source = music.addComponent<engine::AudioSource>();
    source.clip = "music";
    source.loop = true;
    music.addComponent<MusicLoop>();
    s.t.frames(1);
    EXPECT_TRUE(source.isPlaying());
    s.t.frames(120);
    // One start over 121 frames: the source's own loop carries the tune.
    EXPECT_EQ(s.timesHeard("music"), 1);
    s.t.engine.store().setString("SoundsOn", "false");
    s.t.frames(1);
    EXPECT_FALSE(source.isPlaying());
    s.t.engine.store().setString("SoundsOn", "true");
    s.t.frames(1);
    EXPECT_TRUE(source.isPlaying());
    // Switching back on adds exactly one start.
    EXPECT_EQ(s.timesHeard("music"), 2);
}
