#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/ClipSynth.h"

using engine::ClipSynth;

// Every cue: heard from its first frame, bounded, repeatable, and ending exactly on zero, quietly
// on the way there (a step at the end is what a player hears as a click).
TEST(ClipSynthTest, EveryClipIsAudibleAtOnceBoundedRepeatableAndEndsOnSilence) {
    constexpr std::size_t kFrame = ClipSynth::kSampleRate / 60;
    for (const auto& name : ClipSynth::names()) {
        SCOPED_TRACE(name);
        auto clip = ClipSynth::make(name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name, name);
        EXPECT_GT(clip->length(), 0.02f);
        EXPECT_LT(clip->length(), name == "music" ? 30.0f : 3.0f);
        float peak = 0, firstFrame = 0;
        for (std::size_t i = 0; i < clip->samples.size(); ++i) {
            const float v = clip->sample(i);
            ASSERT_TRUE(std::isfinite(v));
            peak = std::max(peak, std::abs(v));
            if (i < kFrame) firstFrame = std::max(firstFrame, std::abs(v));
        }
        EXPECT_GT(peak, 0.3f);
        EXPECT_LE(peak, 1.0f);
        EXPECT_GT(firstFrame, 0.02f);
        EXPECT_EQ(clip->samples.back(), 0.0f);
        float tail = 0;  // the last two milliseconds, on their way down to the zero
        for (std::size_t i = clip->samples.size() - 44; i < clip->samples.size(); ++i) tail = std::max(tail, std::abs(clip->sample(i)));
        EXPECT_LT(tail, 0.1f);
        EXPECT_EQ(ClipSynth::make(name)->samples, clip->samples);
    }
    EXPECT_NE(ClipSynth::make("crowdCheer")->samples, ClipSynth::make("crowdCheer2")->samples);
    EXPECT_EQ(ClipSynth::make("noSuchSound"), nullptr);
}

// The hit cues are told apart by ear: no two share their sound.
TEST(ClipSynthTest, HitAndInterfaceCuesAreDistinct) {
    const char* cues[] = {"throw",  "bounce",    "cup", "basket", "break",     "can",  "coin",
                          "button", "panelOpen", "win", "lose",   "wheelTick", "prize"};
    for (const char* a : cues)
        for (const char* b : cues)
            if (std::string(a) < b) {
                EXPECT_NE(ClipSynth::make(a)->samples, ClipSynth::make(b)->samples) << a << " " << b;
            }
}
