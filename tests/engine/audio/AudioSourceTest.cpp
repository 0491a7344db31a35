/*
 * Plays sounds through a real AudioSystem whose backend is replaced by one that writes calls into
 * the fixture's maps. A test changes the source, steps the engine with seconds or frames, then
 * looks at the source, the system's voice count or the recorded voices. Field changes made on a
 * playing source are checked after a frame, while the listener's master volume is expected at
 * once.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipSynth.h"
#include "engine/core/Clock.h"
#include "tests/support/TestEngine.h"

using engine::AudioSource;
using testing_support::TestEngine;

namespace {
// Keeps what the engine told the mixer.
struct RecordingBackend : engine::AudioBackend {
    // Kept after the voice stops, with only the flag set, so a test can tell a stopped voice from
    // one that never started.
    struct Voice {
        engine::VoiceParams params;
        bool stopped = false;
    };
    // Points into the fixture, because the engine owns the backend and the tests need to read the
    // records from outside.
    std::map<int, Voice>* voices;
    float* master;
    RecordingBackend(std::map<int, Voice>& v, float& m) : voices(&v), master(&m) {}
    void start(int id, std::shared_ptr<const engine::AudioClip>, const engine::VoiceParams& p) override { (*voices)[id] = {p}; }
    void change(int id, const engine::VoiceParams& p) override { (*voices)[id].params = p; }
    void stop(int id) override { (*voices)[id].stopped = true; }
    void setMasterVolume(float v) override { *master = v; }
};

struct AudioSourceTest : ::testing::Test {
    // Declared before the engine so the backend's records outlive the engine's last stop calls.
    std::map<int, RecordingBackend::Voice> voices;
    // Starts at a value that cannot be mistaken for the 0 a test expects, so that 0 must have come
    // through setMasterVolume.
    float master = -1;
    TestEngine t;
    // Owned by the engine through its object; it must not be used once that object has been
    // destroyed and a frame has run.
    AudioSource* source = nullptr;
    void SetUp() override {
        t.engine.system<engine::AudioSystem>().setBackend(std::make_unique<RecordingBackend>(voices, master));
        source = &t.engine.createObject("Speaker").addComponent<AudioSource>();
        source->clip = "ballHit";
    }
    float length(const char* clip) { return engine::ClipSynth::find(clip)->length(); }
};
}  // namespace

TEST_F(AudioSourceTest, PlaysForTheClipLengthInRealTimeScaledByPitch) {
    // At a tenth of the speed, the 1.2 clip lengths stepped below would count as only 0.12 if the
    // voice ran on scaled time, and it would still be playing.
    engine::Time::setTimeScale(0.1f);  // slow motion does not slow sound
    source->play();
    EXPECT_TRUE(source->isPlaying());
    t.seconds(length("ballHit") * 0.8f);  // real seconds
    EXPECT_TRUE(source->isPlaying());
    t.seconds(length("ballHit") * 0.4f);
    EXPECT_FALSE(source->isPlaying());
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_TRUE(voices.begin()->second.stopped);

    engine::Time::setTimeScale(1);
    // Double pitch halves the playing time to 0.5 lengths, so 0.6 is enough to end it.
    source->pitch = 2;
    source->play();
    t.seconds(length("ballHit") * 0.6f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, LoopsUntilStoppedAndPlayRestartsTheMainVoiceOnly) {
    source->loop = true;
    source->play();
    source->playOneShot("bounce", 0.5f);
    source->play();  // replaces the first voice, leaves the one-shot
    // Three voices were started and the second play stopped the first, which leaves the new loop
    // and the one-shot.
    int live = 0;
    for (auto& [id, v] : voices) live += !v.stopped;
    EXPECT_EQ(live, 2);
    t.seconds(1.0f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(t.engine.system<engine::AudioSystem>().voiceCount(), 1);  // the one-shot ended, no loop
    source->stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, VolumePitchMuteAndListenerReachTheBackend) {
    source->volume = 0.5f;
    source->playOneShot("crowdCheer", 0.5f);
    const int id = voices.begin()->first;
    // The source's volume multiplies the one-shot's own: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(voices[id].params.volume, 0.25f);
    source->pitch = 1.05f;
    source->mute = true;
    t.frames(1);
    EXPECT_FLOAT_EQ(voices[id].params.pitch, 1.05f);
    EXPECT_FLOAT_EQ(voices[id].params.volume, 0);
    source->volume = 7;  // out of range is held to full
    source->mute = false;
    t.frames(1);
    // 7 counts as 1, and the one-shot's 0.5 still applies, giving 0.5.
    EXPECT_FLOAT_EQ(voices[id].params.volume, 0.5f);

    engine::AudioListener::setVolume(0);
    EXPECT_FLOAT_EQ(master, 0);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0);
    engine::AudioListener::setVolume(3);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1);
}

TEST_F(AudioSourceTest, SwitchedOffOrDestroyedSourcesFallSilentAndPlayOnAwakeStarts) {
    source->loop = true;
    source->play();
    source->gameObject().setActive(false);
    EXPECT_FALSE(source->isPlaying());
    source->play();  // an inactive source does not play
    EXPECT_EQ(t.engine.system<engine::AudioSystem>().voiceCount(), 0);

    source->playOnAwake = true;
    // Switching the object on again is enough to trigger playOnAwake, although the component was
    // added long before the flag was set.
    source->gameObject().setActive(true);
    EXPECT_TRUE(source->isPlaying());
    t.engine.destroy(source->gameObject());
    t.frames(1);
    EXPECT_EQ(t.engine.system<engine::AudioSystem>().voiceCount(), 0);
}

TEST_F(AudioSourceTest, UnknownClipWarnsOnceAndPlaysNothing) {
    source->clip = "kazoo";
    source->play();
    source->play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(t.log().count(engine::LogLevel::Warning, "AudioSource: no clip named 'kazoo'"), 1);
}
