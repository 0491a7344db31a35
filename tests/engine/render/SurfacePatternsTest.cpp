#include "engine/render/SurfacePatterns.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

using engine::SurfacePatterns;

// Each detail picture leaves its material's colour alone on average, varies, and tiles: the
// step across the seam is no bigger than the steps inside the picture.
TEST(SurfacePatternsTest, EveryPatternIsMidGreyOnAverageVariedAndSeamless) {
    constexpr int n = SurfacePatterns::kSize;
    for (const auto& name : SurfacePatterns::names()) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(SurfacePatterns::has(name));
        const auto img = SurfacePatterns::make(name);
        ASSERT_EQ(img.width, n);
        auto at = [&](int x, int y) { return static_cast<int>(img.rgba[(static_cast<std::size_t>(y) * n + x) * 4]); };
        double sum = 0;
        int lo = 255, hi = 0;
        double inside = 0, seam = 0;
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                sum += at(x, y), lo = std::min(lo, at(x, y)), hi = std::max(hi, at(x, y));
                if (x + 1 < n) inside += std::abs(at(x + 1, y) - at(x, y));
            }
        for (int y = 0; y < n; ++y) seam += std::abs(at(0, y) - at(n - 1, y));
        EXPECT_NEAR(sum / (n * n), 128, 14);
        EXPECT_GT(hi - lo, 20);
        EXPECT_LE(seam / n, 2.5 * inside / (n * (n - 1)) + 1);
    }
    EXPECT_FALSE(SurfacePatterns::has("rounded"));
    EXPECT_TRUE(SurfacePatterns::make("nothing").rgba.empty());
}
