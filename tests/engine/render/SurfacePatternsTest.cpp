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
        // The mean step between neighbouring columns (and rows), the last one wrapping round.
        auto columnStep = [&](int x0, int x1) {
            double d = 0;
            for (int y = 0; y < n; ++y) d += std::abs(at(x1, y) - at(x0, y));
            return d / n;
        };
        auto rowStep = [&](int y0, int y1) {
            double d = 0;
            for (int x = 0; x < n; ++x) d += std::abs(at(x, y1) - at(x, y0));
            return d / n;
        };
        double widestColumn = 0, widestRow = 0;
        for (int k = 0; k + 1 < n; ++k)
            widestColumn = std::max(widestColumn, columnStep(k, k + 1)), widestRow = std::max(widestRow, rowStep(k, k + 1));
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) sum += at(x, y), lo = std::min(lo, at(x, y)), hi = std::max(hi, at(x, y));
        EXPECT_NEAR(sum / (n * n), 128, 14);
        EXPECT_GT(hi - lo, 20);
        EXPECT_LE(columnStep(n - 1, 0), widestColumn + 1);
        EXPECT_LE(rowStep(n - 1, 0), widestRow + 1);
    }
    EXPECT_FALSE(SurfacePatterns::has("rounded"));
    EXPECT_TRUE(SurfacePatterns::make("nothing").rgba.empty());
}
