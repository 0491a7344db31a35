#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/audio/ClipSynth.h"

using engine::ClipSynth;

// Every cue: heard from its first frame, bounded, and ending exactly on zero, quietly on the way
// there (a step at the end is what a player hears as a click).
TEST(ClipSynthTest, EveryClipIsAudibleAtOnceBoundedAndEndsOnSilence) {
    constexpr std::size_t kFrame = ClipSynth::kSampleRate / 60;
    for (const auto& name : ClipSynth::names()) {
        SCOPED_TRACE(name);
        auto clip = ClipSynth::find(name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name(), name);
        EXPECT_GT(clip->length(), 0.02f);
        EXPECT_LT(clip->length(), name == "music" ? 30.0f : 3.0f);
        ASSERT_EQ(clip->samples().size(), clip->frames());
        float peak = 0, firstFrame = 0;
        for (std::size_t i = 0; i < clip->frames(); ++i) {
            const float v = clip->sample(i);
            ASSERT_TRUE(std::isfinite(v));
            peak = std::max(peak, std::abs(v));
            if (i < kFrame) firstFrame = std::max(firstFrame, std::abs(v));
        }
        EXPECT_GT(peak, 0.3f);
        EXPECT_LE(peak, 1.0f);
        EXPECT_GT(firstFrame, 0.02f);
        EXPECT_EQ(clip->samples().back(), 0.0f);
        float tail = 0;  // the last two milliseconds, on their way down to the zero
        for (std::size_t i = clip->frames() - 44; i < clip->frames(); ++i) tail = std::max(tail, std::abs(clip->sample(i)));
        EXPECT_LT(tail, 0.1f);
    }
    EXPECT_NE(ClipSynth::find("crowdCheer")->samples(), ClipSynth::find("crowdCheer2")->samples());
    EXPECT_EQ(ClipSynth::find("noSuchSound"), nullptr);
}

// The hit cues are told apart by ear: no two share their sound.
TEST(ClipSynthTest, HitAndInterfaceCuesAreDistinct) {
    const char* cues[] = {"throw",  "bounce",    "cup", "basket", "break",     "can",  "coin",
                          "button", "panelOpen", "win", "lose",   "wheelTick", "prize"};
    for (const char* a : cues)
        for (const char* b : cues)
            if (std::string(a) < b) {
                EXPECT_NE(ClipSynth::find(a)->samples(), ClipSynth::find(b)->samples()) << a << " " << b;
            }
}

// What the window plays: every clip's samples as they were when their sound was settled, so a
// change to how they are made cannot change what a player hears. (FNV-1a over the 16-bit values.)
TEST(ClipSynthTest, EveryClipKeepsItsSamples) {
    struct Kept {
        const char* name;
        std::size_t frames;
        std::uint64_t sum;
    };
    const Kept kept[] = {
        {"ballHit", 3528, 0x97b0de31d373f2beull},      {"bounce", 3087, 0xa7cca51ff171c65bull},
        {"racket", 5512, 0xe90acce50ea42765ull},       {"crowdCheer", 48510, 0xf81a583df84cbe56ull},
        {"crowdCheer2", 48510, 0x6ded3191886866e3ull}, {"crowdCheer3", 48510, 0xc3f3a5981c900df3ull},
        {"whistle", 15435, 0xe59ebe0e6029af1aull},     {"win", 18301, 0x0dfe6e0e86ee7f78ull},
        {"lose", 29987, 0x58e913cbcc5959dbull},        {"eggJump", 4851, 0x94c593bdcfd2290bull},
        {"wheelTick", 771, 0xecb9c1ba82e8339dull},     {"button", 1984, 0x1266334ee8f89c0dull},
        {"coin", 7056, 0xadd76e5be4e93d4aull},         {"throw", 5733, 0x85e6c5bf4f0314aeull},
        {"cup", 7717, 0x17e95be6059feff7ull},          {"basket", 9922, 0x6dcb969e0a6d29c9ull},
        {"break", 11025, 0xcd3e75233bd10ad3ull},       {"can", 11025, 0x85ba7cb22533cafeull},
        {"panelOpen", 6615, 0x2fe6e51a1ce26d00ull},    {"prize", 22050, 0x159d16b9e47e02b1ull},
        {"music", 203538, 0xb8c73587d9b84f7eull},
    };
    ASSERT_EQ(std::size(kept), ClipSynth::names().size());
    for (const auto& k : kept) {
        SCOPED_TRACE(k.name);
        auto clip = ClipSynth::find(k.name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->frames(), k.frames);  // known before any sample is made
        std::uint64_t sum = 1469598103934665603ull;
        for (std::int16_t v : clip->samples()) {
            const auto u = static_cast<std::uint16_t>(v);
            sum = (sum ^ (u & 0xffu)) * 1099511628211ull;
            sum = (sum ^ (u >> 8)) * 1099511628211ull;
        }
        EXPECT_EQ(sum, k.sum);
        EXPECT_EQ(clip->samples().size(), k.frames);
    }
}

// A clip made from a recipe: its length is there at once, the recipe runs on the first ask only,
// and every engine gets the same clip.
TEST(ClipSynthTest, SamplesAreMadeOnceOnFirstAskAndClipsAreShared) {
    int runs = 0;
    const engine::AudioClip clip("ramp", 100, 50, [&] {
        ++runs;
        return std::vector<float>(50, 0.5f);
    });
    EXPECT_FLOAT_EQ(clip.length(), 0.5f);
    EXPECT_FALSE(clip.ready());
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(clip.samples().size(), 50u);
    EXPECT_TRUE(clip.ready());
    EXPECT_NEAR(clip.sample(49), 0.5f, 1e-4f);
    clip.samples();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(ClipSynth::find("music"), ClipSynth::find("music"));
}
