#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/ClipSynth.h"

using engine::ClipSynth;

TEST(ClipSynthTest, EveryClipIsAudibleBoundedAndRepeatable) {
    for (const auto& name : ClipSynth::names()) {
        SCOPED_TRACE(name);
        auto clip = ClipSynth::make(name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name, name);
        EXPECT_GT(clip->length(), 0.02f);
        EXPECT_LT(clip->length(), 3.0f);
        float peak = 0;
        for (float v : clip->samples) {
            ASSERT_TRUE(std::isfinite(v));
            peak = std::max(peak, std::abs(v));
        }
        EXPECT_GT(peak, 0.3f);
        EXPECT_LE(peak, 1.0f);
        // No click: the last samples are near silence.
        EXPECT_LT(std::abs(clip->samples.back()), 0.05f);
        EXPECT_EQ(ClipSynth::make(name)->samples, clip->samples);
    }
    EXPECT_NE(ClipSynth::make("crowdCheer")->samples, ClipSynth::make("crowdCheer2")->samples);
    EXPECT_EQ(ClipSynth::make("noSuchSound"), nullptr);
}
