#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/shooting/NewBallController2.h"
#include "tests/support/TestEngine.h"

// A first start shows how to throw: its caption keeps clear of the ball, and the whole hint gets
// out of the way while the player drags.
TEST(TutorialTest, TheCaptionKeepsClearOfTheBallAndGivesWayWhileAiming) {
    testing_support::TestEngine t;
    t.engine.scenes().loadScene("Game");
    t.seconds(1);
    auto* hint = t.engine.find("UI/Tutorial/Hint");
    ASSERT_NE(hint, nullptr);
    ASSERT_TRUE(hint->activeInHierarchy()) << "a first start shows the tutorial";

    auto* ball = NewBallController2::inst()->boundBall();
    ASSERT_NE(ball, nullptr);
    const auto centre = engine::Camera::main()->worldToScreenPoint(ball->transform().position());
    const engine::Rect caption = hint->getComponent<engine::RectTransform>()->screenRect();
    const float reach = 150;  // the ball's size on screen, with room to spare
    EXPECT_TRUE(caption.min.y > centre.y + reach || caption.max().y < centre.y - reach)
        << "caption " << caption.min.y << ".." << caption.max().y << ", ball at " << centre.y;

    // Nor does it run into the level's speech bubble, which a first level shows too.
    auto* bubble = t.engine.find("UI/SpeechBubble");
    ASSERT_NE(bubble, nullptr);
    const engine::Rect said = bubble->getComponent<engine::RectTransform>()->screenRect();
    EXPECT_TRUE(caption.max().y < said.min.y || caption.min.y > said.max().y)
        << "caption " << caption.min.y << ".." << caption.max().y << ", bubble " << said.min.y << ".." << said.max().y;

    auto& input = t.engine.input();
    EXPECT_EQ(engine::CanvasGroup::alphaFor(*hint), 1);
    input.pointerDown({540, 600});
    t.frames(1);
    input.pointerMove({545, 620});
    t.frames(1);
    EXPECT_EQ(engine::CanvasGroup::alphaFor(*hint), 0) << "while the finger is down";
    input.pointerMove({540, 600});
    t.frames(1);
    input.pointerUp({540, 600});
    t.frames(2);
    ASSERT_TRUE(hint->activeInHierarchy()) << "a release where the drag began throws nothing";
    EXPECT_EQ(engine::CanvasGroup::alphaFor(*hint), 1);
}
