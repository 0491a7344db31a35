/*
 * Feeds pointer and key events to a bare Input and checks the phases, deltas and button states it
 * reports. Each beginFrame() stands for one frame and takes in what was fed before it, so every
 * check comes after one.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"

using engine::Input;
using engine::TouchPhase;
using engine::Vec2;

TEST(InputPhasesTest, PointerFeedsBecomeFirstTouchPhases) {
    Input in;
    in.pointerDown({100, 200});
    in.beginFrame();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(in.getMouseButtonDown(0));

    in.pointerMove({110, 230});
    in.beginFrame();
    EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Moved);
    // The delta is the way gone since the last frame: (110, 230) less (100, 200).
    EXPECT_EQ(in.getTouch(0).deltaPosition, Vec2(10, 30));
    EXPECT_FALSE(in.getMouseButtonDown(0));
    EXPECT_TRUE(in.getMouseButton(0));

    in.beginFrame();
    EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(in.getTouch(0).deltaPosition, Vec2(0, 0));

    in.pointerUp({110, 230});
    in.beginFrame();
    EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(in.getMouseButtonUp(0));

    // An ended touch is listed for one frame, then leaves the count.
    in.beginFrame();
    EXPECT_EQ(in.touchCount(), 0);
}

TEST(InputPhasesTest, TapInsideOneFrameIsSeenAsDownThenUp) {
    Input in;
    in.pointerDown({5, 5});
    in.pointerUp({5, 5});
    in.beginFrame();
    EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Began);
    // Nothing is fed in between: the release was held back a frame so that the press could be seen
    // first.
    in.beginFrame();
    EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Ended);
}

TEST(InputPhasesTest, KeysAreDownForOneFrame) {
    Input in;
    in.keyDown(engine::Key::Space);
    in.beginFrame();
    EXPECT_TRUE(in.getKeyDown(engine::Key::Space));
    EXPECT_TRUE(in.getKey(engine::Key::Space));
    in.beginFrame();
    EXPECT_FALSE(in.getKeyDown(engine::Key::Space));
    EXPECT_TRUE(in.getKey(engine::Key::Space));
    in.keyUp(engine::Key::Space);
    in.beginFrame();
    EXPECT_TRUE(in.getKeyUp(engine::Key::Space));
    EXPECT_FALSE(in.getKey(engine::Key::Space));
}
