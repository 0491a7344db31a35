/*
 * Checks that sprite names resolve to built-in shapes and that each shape's generated pixels are
 * plausible. Names pass through resolve() to a shape name, and make() turns a shape name into an
 * RGBA image.
 */
#include <gtest/gtest.h>

#include "engine/render/SpriteShapes.h"

using engine::SpriteShapes;

namespace {
// Rows follow each other without padding, four bytes a pixel, with alpha as the fourth.
int alphaAt(const engine::SpriteImage& img, int x, int y) { return img.rgba[(static_cast<std::size_t>(y) * img.width + x) * 4 + 3]; }
}  // namespace

TEST(SpriteShapesTest, NamesResolveExactlyByKeywordOrToARoundedPanel) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"circle", "circle"},        {"Coin_Icon", "coin"},  {"star_big", "star"},  {"", "white"},
        {"button_green", "rounded"}, {"mystery", "rounded"}, {"big_panel", "panel"}};
    // Keywords match whatever their case, as Coin_Icon shows, and a name without one, such as
    // mystery, falls back to the rounded panel.
    for (const auto& [name, expected] : cases) EXPECT_EQ(SpriteShapes::resolve(name), expected) << name;
}

TEST(SpriteShapesTest, ShapesCoverTheirInsideAndLeaveCornersClear) {
    for (const auto& name : SpriteShapes::names()) {
        SCOPED_TRACE(name);
        const auto img = SpriteShapes::make(name);
        ASSERT_EQ(img.width, SpriteShapes::kSize);
        ASSERT_EQ(img.rgba.size(), static_cast<std::size_t>(img.width * img.height * 4));
        int covered = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) covered += alphaAt(img, x, y) > 128;
        // At least a twentieth of the pixels must be more than half opaque.
        EXPECT_GT(covered, img.width * img.height / 20);  // something to see
    }
    const auto circle = SpriteShapes::make("circle");
    EXPECT_EQ(alphaAt(circle, 64, 64), 255);
    EXPECT_EQ(alphaAt(circle, 1, 1), 0);
    EXPECT_GT(SpriteShapes::make("rounded").border, 0);  // drawn sliced, corners keep their size
}
