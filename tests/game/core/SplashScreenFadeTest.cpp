/*
 * Follows the start-up scene frame by frame: the picture starts fully transparent, its alpha never
 * drops, and once the fade is over the "Game" scene takes its place.
 */
#include "game/core/SplashScreenFade.h"

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "tests/game/core/SpineFixture.h"

TEST(SplashScreenFadeTest, FadesInOverHalfASecondThenLoadsTheGame) {
    testing_support::TestEngine t{1, spine_testing::kSpineContent};
    t.engine.scenes().loadScene(0);
    t.frames(1);
    auto* splash = t.engine.findObjectOfType<SplashScreenFade>();
    ASSERT_NE(splash, nullptr);
    // A Ref and not a plain pointer, because the image goes away with its scene; the Ref then
    // tests as false, which is checked at the end.
    engine::Ref<engine::Image> picture = splash->splashImage;
    EXPECT_EQ(picture->color.a, 0.0f);

    float last = 0;
    for (int frame = 0; frame < 28; ++frame) {  // just short of 0.5 s
        t.frames(1);
        ASSERT_TRUE(picture);
        EXPECT_GE(picture->color.a, last);
        last = picture->color.a;
    }
    EXPECT_LT(last, 1.0f);
    EXPECT_EQ(t.engine.scenes().activeScene().name, "Splash");
    t.frames(4);
    EXPECT_EQ(t.engine.scenes().activeScene().name, "Game");
    EXPECT_FALSE(picture);
    EXPECT_EQ(t.errors(), 0) << t.logText();
}
