/*
 * Drives sequences through a real engine, frame by frame at 60 frames a second, and checks where
 * the parts have moved the object and when callbacks fire. Each test builds its sequence first and
 * then steps time, because nothing advances between frames. Frame counts are chosen to land just
 * before and exactly on a boundary, so a part or callback that is one frame early or late fails.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "tests/support/TestEngine.h"

using engine::Ease;
using engine::Sequence;
using engine::Tween;
using engine::Vec3;
using testing_support::TestEngine;

namespace {
struct TweenSequenceTest : ::testing::Test {
    // Must stay the first member: obj and tr are initialised from it in declaration order.
    TestEngine t{1, std::filesystem::path(LOBSHOT_SOURCE_DIR) / "tests/fixtures/tween"};
    engine::GameObject& obj = t.engine.createObject("Mover");
    engine::Transform& tr = obj.transform();
    std::vector<std::string> events;
    // Scaled game time, so a recorded moment depends on the time scale in force.
    float now() const { return engine::Time::time(); }
};
}  // namespace

TEST_F(TweenSequenceTest, PartsRunInTurnCallbacksOnTime) {
    auto seq = Sequence::create();
    // Timeline in seconds: moveX and the joined scale 0 to 1, pause 1 to 1.5, callback at 1.5,
    // moveY 1.5 to 2. The inserted moveZ runs 0.25 to 0.5 beside them and does not lengthen the
    // whole, hence a length of 2.
    seq.append(Tween::moveX(tr, 10, 1).setEase(Ease::Linear).onComplete([&] { events.push_back("moved"); }))
        .join(Tween::scale(tr, 2, 1).setEase(Ease::Linear))
        .appendInterval(0.5f)
        .appendCallback([&] { events.push_back("callback"); })
        .append(Tween::moveY(tr, 4, 0.5f).setEase(Ease::Linear))
        .insert(0.25f, Tween::moveZ(tr, 1, 0.25f).setEase(Ease::Linear));
    seq.onComplete([&] { events.push_back("sequence"); });
    EXPECT_FLOAT_EQ(seq.length(), 2);

    t.frames(30);
    EXPECT_NEAR(tr.position().x, 5, 1e-3f);
    EXPECT_NEAR(tr.localScale().x, 1.5f, 1e-3f);
    // The inserted part ended on this very frame, 0.5 s, while x and scale are only halfway.
    EXPECT_NEAR(tr.position().z, 1, 1e-3f);
    t.frames(30);
    EXPECT_EQ(tr.position().x, 10);
    EXPECT_EQ(events, std::vector<std::string>{"moved"});
    // Frame 89, one short of the callback at 1.5 s.
    t.frames(29);
    EXPECT_EQ(events.size(), 1u);
    t.frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"moved", "callback"}));
    t.frames(15);
    EXPECT_NEAR(tr.position().y, 2, 1e-3f);
    t.frames(14);
    EXPECT_EQ(events.size(), 2u);
    t.frames(1);  // frame 120: 2 s
    EXPECT_EQ(tr.position(), Vec3(10, 4, 1));
    EXPECT_EQ(events.back(), "sequence");
    EXPECT_FALSE(seq.isActive());
}

TEST_F(TweenSequenceTest, LaterPartsTakeTheirStartWhenReached) {
    auto seq = Sequence::create();
    seq.append(Tween::scale(tr, 1.6f, 0.5f).setEase(Ease::Linear)).append(Tween::scale(tr, 1, 0.5f).setEase(Ease::Linear));
    t.frames(15);
    EXPECT_NEAR(tr.localScale().x, 1.3f, 1e-3f);  // the second part must not have written yet
    // Frame 45, 0.75 s: halfway from 1.6 to 1 is 1.3. Had the second part taken its start when it
    // was created, it would run from 1 to 1 and show 1 here.
    t.frames(30);
    EXPECT_NEAR(tr.localScale().x, 1.3f, 1e-3f);  // on the way back from 1.6
    t.frames(15);
    EXPECT_EQ(tr.localScale().x, 1);
}

TEST_F(TweenSequenceTest, RestartLoopRewindsTheParts) {
    int callbacks = 0;
    auto seq = Sequence::create();
    seq.appendCallback([&] { ++callbacks; }).append(Tween::moveX(tr, 10, 1).setEase(Ease::Linear));
    seq.setLoops(2);
    // 1.5 s is halfway through the second loop. The callback sits at the start of the sequence, so
    // it has fired once per loop, and x is 5 because the move began again from 0, not from 10.
    t.frames(90);
    EXPECT_NEAR(tr.position().x, 5, 1e-3f);
    EXPECT_EQ(callbacks, 2);
    t.frames(30);
    EXPECT_EQ(tr.position().x, 10);
    EXPECT_FALSE(seq.isActive());
}

TEST_F(TweenSequenceTest, DestroyedPartTargetEndsTheWholeSequenceSilently) {
    auto& other = t.engine.createObject("Other");
    auto seq = Sequence::create();
    seq.append(Tween::moveX(tr, 10, 0.5f)).append(Tween::moveX(other.transform(), 10, 0.5f));
    seq.appendCallback([&] { events.push_back("callback"); });
    seq.onComplete([&] { events.push_back("sequence"); });
    t.frames(10);
    // Destroyed while the first part still runs, before the part that needs it has begun. The 120
    // frames below go well past the 1 s the sequence would have taken.
    t.engine.destroy(other);
    t.frames(120);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(seq.isActive());
    EXPECT_EQ(t.errors(), 0);
}

TEST_F(TweenSequenceTest, KillByTargetReachesSequencesHoldingIt) {
    auto seq = Sequence::create();
    seq.append(Tween::moveX(tr, 10, 1));
    t.frames(5);
    // The sequence counts as one; the move inside it is not counted as well.
    EXPECT_EQ(engine::killTweensOf(tr), 1);
    EXPECT_FALSE(seq.isActive());
}

TEST_F(TweenSequenceTest, DelayedSequenceAndDelayedCallInScaledTime) {
    std::vector<float> at;
    // Created first but due later, so the order in the list comes from time and not from creation.
    Tween::delayedCall(tr, 0.5f, [&] { at.push_back(now()); });
    auto seq = Sequence::create();
    seq.appendCallback([&] { at.push_back(now()); }).setDelay(0.25f);
    engine::Time::setTimeScale(0.5f);
    // Two seconds at half speed are 1 s of scaled time, enough for both. A delay counted in
    // unscaled time would record 0.125 instead of 0.25.
    t.seconds(2);
    // Stops the test here if a call is absent, since the lines below index the list.
    ASSERT_EQ(at.size(), 2u);
    EXPECT_NEAR(at[0], 0.25f, 1e-3f);  // scaled time
    EXPECT_NEAR(at[1], 0.5f, 1e-3f);
}
