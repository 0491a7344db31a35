#include <gtest/gtest.h>

#include <algorithm>

#include "tests/app/RenderRun.h"

using testing_support::RenderRun;

namespace {
// Confetti colours are bright and strong; the dimmed court and the blue panel are neither.
bool confetti(engine::Color c) {
    const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    return hi > 0.75f && hi - lo > 0.4f && c.r > c.b;
}
int countIn(const RenderRun::Result& r, float x0, float y0, float x1, float y1) {
    int n = 0;
    for (float y = y0; y <= y1; y += 2)
        for (float x = x0; x <= x1; x += 2) n += confetti(r.atScreen(x, y));
    return n;
}
}  // namespace

// The won level's panel rains confetti from its top edge; the panel's mask keeps every piece
// inside it, though the emitter is wider than the panel and starts at its edge.
TEST(UiParticlesRenderTest, ConfettiFallsInsideTheWinPanelAndNeverOutsideItsMask) {
    if (const auto why = RenderRun::unavailable(); !why.empty()) GTEST_SKIP() << why;
    const auto dir = std::filesystem::path(LOBSHOT_BINARY).parent_path() / "screenshots" / "UiParticlesRenderTest";
    std::filesystem::remove_all(dir);
    const auto r = RenderRun::run({{"confetti",
                                    {"--autoplay", "--levels", "1", "--frames", "3600"},
                                    {"LOBSHOT_SCREENSHOT_WHEN=UI/GameWinUI", "LOBSHOT_SCREENSHOT_AFTER=1.2"}}},
                                  dir)
                       .at(0);
    ASSERT_TRUE(r.ok) << r.log;
    const auto* panel = r.find("GameWinUI/Panel/Card", "image");
    const auto* warm = r.find("Confetti/Warm", "uiMesh");
    ASSERT_NE(panel, nullptr) << r.drawList.dump();
    ASSERT_NE(warm, nullptr) << r.drawList.dump();
    EXPECT_GT(std::stoi(warm->at("text").get<std::string>()), 20);
    const float x0 = panel->at("min")[0], x1 = panel->at("max")[0], y1 = panel->at("max")[1];
    // The strip between the top edge and the title holds nothing else bright.
    EXPECT_GT(countIn(r, x0 + 30, y1 - 50, x1 - 30, y1 - 4), 100);
    // Above the top edge and beside the sides, where the emitter reaches but the mask does not.
    EXPECT_EQ(countIn(r, x0 - 60, y1 + 2, x1 + 60, y1 + 60), 0);
    EXPECT_EQ(countIn(r, std::max(0.0f, x0 - 60), y1 - 500, x0 - 2, y1), 0);
    EXPECT_EQ(countIn(r, x1 + 2, y1 - 500, std::min(1080.0f, x1 + 60), y1), 0);
}
