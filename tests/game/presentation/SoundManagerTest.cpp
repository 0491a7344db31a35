/*
 * Checks which sound cues may play, how their pitch changes and which of them can be stopped. The
 * Spine fixture loads a scene and records each sound heard with its clip and pitch, so the tests
 * mostly compare that record before and after a call. Two gates are covered, the stored switches
 * and the end-screen flag, and pitch is treated as state that lives on the audio sources of the
 * loaded scene.
 */
#include "game/presentation/SoundManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/audio/AudioSource.h"
#include "engine/platform/Platform.h"
#include "engine/store/Store.h"
#include "game/meta/SettingsManager.h"
#include "game/presentation/RandomPitch.h"
#include "tests/game/core/SpineFixture.h"

using spine_testing::Spine;

namespace {

// Counts into an int owned by the test, because the engine's platform takes ownership of the
// object itself and the test keeps no pointer to it.
struct CountingVibration : engine::Vibration {
    explicit CountingVibration(int& n) : count(n) {}
    void vibrate(int) override { ++count; }
    int& count;
};

struct Cue {
    const char* name;
    // Must match the clip name in the fixture's record, as timesHeard counts by it.
    const char* clip;
    bool inPlay;  // silenced while an end screen is up
    std::function<void(SoundManager&)> play;
};

const std::vector<Cue>& cues() {
    // Built once and shared; each entry takes the manager as an argument, so the table does not
    // hold on to one scene's manager.
    static const std::vector<Cue> all = {
        {"ball hit", "ballHit", true, [](SoundManager& m) { m.PlayBallHitSound(); }},
        {"bounce", "bounce", true, [](SoundManager& m) { m.PlayBallBouncingSound(); }},
        {"racket", "racket", true, [](SoundManager& m) { m.PlayRacketSound(); }},
        {"jump", "eggJump", true, [](SoundManager& m) { m.PlayJumpSound_EggUp(true); }},
        {"whistle", "whistle", true, [](SoundManager& m) { m.PlayReferee_WhistleSound(); }},
        {"win", "win", false, [](SoundManager& m) { m.PlayWinlevelSound(); }},
        {"lose", "lose", false, [](SoundManager& m) { m.PlayLevelLoseSound(); }},
    };
    return all;
}

}  // namespace

TEST(SoundCueGateTest, StoredSwitchTextsGateSoundAndVibrationDifferently) {
    struct Case {
        const char* stored;  // the same text under both switches; nullptr: never stored
        bool sound, vibration;
    };
    // Both switches are on when never stored and off for "false". They part on text that is
    // neither: "maybe" leaves sound on but turns vibration off.
    for (const Case c : {Case{nullptr, true, true}, Case{"true", true, true}, Case{"", true, true}, Case{"false", false, false},
                         Case{"maybe", true, false}}) {
        SCOPED_TRACE(c.stored ? c.stored : "<absent>");
        Spine s;
        int vibrations = 0;
        s.t.engine.platform().vibration = std::make_unique<CountingVibration>(vibrations);
        if (c.stored) {
            s.t.engine.store().setString("SoundsOn", c.stored);
            s.t.engine.store().setString("VibrationOn", c.stored);
        }
        for (auto& cue : cues()) cue.play(s.sound());
        s.sound().PlayCrowdCheerssSound();
        SettingsManager::inst()->playVibration();
        // Seven cues and one cheer make eight sounds, or none at all when the switch is off.
        EXPECT_EQ(s.heard.size(), c.sound ? cues().size() + 1 : 0u);
        // Exactly one, from playVibration; the cues played before it must add none.
        EXPECT_EQ(vibrations, c.vibration ? 1 : 0);
    }
}

TEST(SoundCueGateTest, EndScreenSilencesInPlayCuesButNotTheJingles) {
    Spine s;
    s.sound().isGameEnd = true;
    for (auto& cue : cues()) {
        SCOPED_TRACE(cue.name);
        // The scene is shared by the whole loop, so only the change in the count is meaningful.
        const int before = s.timesHeard(cue.clip);
        cue.play(s.sound());
        EXPECT_EQ(s.timesHeard(cue.clip) - before, cue.inPlay ? 0 : 1);
    }
    s.sound().PlayCrowdCheerssSound();
    // A cheer may use either clip, so both counts are summed.
    EXPECT_EQ(s.timesHeard("crowdCheer") + s.timesHeard("crowdCheer2"), 0);
}

TEST(SoundManagerTest, JumpPitchCompoundsWithHeightAndResetsWithout) {
    Spine s;
    auto& jump = *s.sound().jumpAudio_Eggup;
    // The climb starts from the pitch set in the scene, which need not be 1.
    const float scenePitch = jump.pitch;
    float expected = scenePitch;
    for (int i = 0; i < 5; ++i) {
        s.sound().PlayJumpSound_EggUp(true);
        expected *= 1.05f;
        EXPECT_FLOAT_EQ(s.heard.back().pitch, expected) << "jump " << i + 1;
    }
    // Five jumps multiply the pitch by 1.05 each time, and 1.05 to the fifth power is
    // 1.2762815625; adding 0.05 per jump would give only 1.25.
    EXPECT_NEAR(s.heard.back().pitch / scenePitch, 1.2762815625f, 1e-5f);
    // Without height the pitch goes to exactly 1, not back to the scene's value.
    s.sound().PlayJumpSound_EggUp(false);
    EXPECT_EQ(s.heard.back().pitch, 1.0f);

    // A cue that is gated off leaves the pitch alone.
    s.t.engine.store().setString("SoundsOn", "false");
    // With the switch on, this call would have raised the pitch from 1 to 1.05.
    s.sound().PlayJumpSound_EggUp(true);
    EXPECT_EQ(jump.pitch, 1.0f);
}

TEST(SoundManagerTest, RacketPitchRisesOnEveryContactUntilTheSceneReloads) {
    Spine s;
    const float scenePitch = s.sound().RacketSound->pitch;
    for (int i = 0; i < 10; ++i) s.sound().PlayRacketSound();
    EXPECT_NEAR(s.heard.back().pitch, scenePitch * std::pow(1.05f, 10.0f), 1e-5f);
    // Reloading brings back the scene's pitch, so the next contact counts as the first again. The
    // manager is fetched anew afterwards for the same reason.
    s.load();
    s.sound().PlayRacketSound();
    EXPECT_FLOAT_EQ(s.heard.back().pitch, scenePitch * 1.05f);
}

TEST(SoundManagerTest, StopAllSoundsStopsCheersHitAndBounceOnly) {
    Spine s;
    auto& m = s.sound();
    // The sources are started directly, since PlayCrowdCheerssSound picks just one of them per
    // call.
    for (auto& cheer : m.CrowdCheerssSound) cheer->play();
    m.PlayBallHitSound();
    m.PlayBallBouncingSound();
    m.PlayWinlevelSound();
    m.StopAllSounds();
    for (auto& cheer : m.CrowdCheerssSound) EXPECT_FALSE(cheer->isPlaying());
    EXPECT_FALSE(m.BallHitSound->isPlaying());
    EXPECT_FALSE(m.BallBouncingSound->isPlaying());
    // The win jingle has to survive, so StopAllSounds does not cover every source despite its
    // name.
    EXPECT_TRUE(m.WinUISound->isPlaying());
}

TEST(SoundManagerTest, CrowdCheerPicksEverySourceOverTime) {
    Spine s;
    std::vector<int> picked(s.sound().CrowdCheerssSound.size());
    for (int i = 0; i < 40; ++i) {
        s.sound().PlayCrowdCheerssSound();
        // The bounds-checked at also makes the test fail if the chosen index is ever outside the
        // list.
        ++picked.at(static_cast<std::size_t>(s.sound().random_CrowdCheerssSound));
    }
    for (int n : picked) EXPECT_GT(n, 0);
}

TEST(SoundManagerTest, RandomPitchStaysInsideItsRange) {
    Spine s;
    auto& holder = s.t.engine.createObject("Hit");
    auto& source = holder.addComponent<engine::AudioSource>();
    auto& random = holder.addComponent<RandomPitch>();
    s.t.frames(1);
    // The second range has no width, so the pitch must come out as exactly 1.3, which is checked
    // after the loop.
    for (const auto& [lo, hi] : {std::pair{0.9f, 1.1f}, std::pair{1.3f, 1.3f}}) {
        random.min = lo;
        random.max = hi;
        for (int i = 0; i < 20; ++i) {
            random.Set();
            EXPECT_GE(source.pitch, lo);
            EXPECT_LE(source.pitch, hi);
        }
    }
    EXPECT_EQ(source.pitch, 1.3f);
    // Set changes the pitch only; it must not start playback.
    EXPECT_FALSE(source.isPlaying());
}
