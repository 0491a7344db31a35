/*
 * Runs single tweens on a real engine and checks the values they write, the frame they end on and
 * what their callbacks see. A test starts its tweens, steps a known number of frames and compares
 * the target's property with a value worked out from the elapsed time. At the default 60 frames a
 * second, 30 frames are 0.5 s. Inner samples are compared with a tolerance, while end values are
 * mostly compared exactly, because a finished tween must leave its target on the end value itself.
 * The later tests cover killing, destroyed targets, looping, special motions and callbacks that
 * start tweens or throw.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tests/support/TestEngine.h"
#include "tests/support/ParamName.h"

using engine::Ease;
using engine::Tween;
using engine::Vec3;
using testing_support::TestEngine;

namespace {
// Length of a default frame in seconds, needed where an expected value depends on a single step.
constexpr float kFrame = 1.0f / 60.0f;

struct TweenTest : ::testing::Test {
    // Declared before obj and tr, which are initialised from it.
    TestEngine t{1, std::filesystem::path(LOBSHOT_SOURCE_DIR) / "tests/fixtures/tween"};
    engine::GameObject& obj = t.engine.createObject("Mover");
    engine::Transform& tr = obj.transform();
    float x() const { return tr.position().x; }
};

struct EasedMove {
    Ease ease;
    int frame;  // of 60 frames a second, a 1 s tween
    float expected;
};
// Takes the parameter interface separately because TweenTest is a plain fixture; this gives TEST_P
// both tr and GetParam().
class TweenEasedMove : public TweenTest, public ::testing::WithParamInterface<EasedMove> {};
}  // namespace

TEST_P(TweenEasedMove, ValueAtSampleFrame) {
    const auto& c = GetParam();
    Tween::moveX(tr, 10, 1).setEase(c.ease);
    t.frames(c.frame);
    // Two separate checks: this one ties the tween to the shared ease function, the next to a
    // fixed number, so an error inside that function cannot hide. OutQuad at frame 15 is 10 × (1 -
    // 0.75²) = 4.375.
    EXPECT_NEAR(x(), 10 * engine::ease(c.ease, c.frame / 60.0f), 1e-3f);
    EXPECT_NEAR(x(), c.expected, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(TweenSamples, TweenEasedMove,
                         ::testing::Values(EasedMove{Ease::OutQuad, 30, 7.5f}, EasedMove{Ease::OutQuad, 15, 4.375f},
                                           EasedMove{Ease::Linear, 15, 2.5f}, EasedMove{Ease::InOutBack, 45, 10.996818f},
                                           EasedMove{Ease::InOutQuart, 15, 0.3125f}),
                         [](const auto& info) {
                             // OutQuad is sampled twice, so the frame number keeps the test names
                             // unique.
                             return testing_support::easeName(info.param.ease) + "AtFrame" + std::to_string(info.param.frame);
                         });

TEST_F(TweenTest, MoveEndsExactlyOnTimeThenCallsBack) {
    int calls = 0;
    // Starts at a value the move does not pass through, so the check below proves the callback
    // wrote it.
    Vec3 seenInCallback{-1};
    // The callback copies the position to show that the end value is applied before the callback
    // runs.
    auto tw = Tween::move(tr, Vec3(10, 20, 30), 1).onComplete([&] { ++calls, seenInCallback = tr.position(); });
    t.frames(59);
    EXPECT_TRUE(tw.isActive());
    EXPECT_EQ(calls, 0);
    EXPECT_LT(x(), 10);
    t.frames(1);  // the 60th frame reaches 1 s and applies the end value
    EXPECT_FALSE(tw.isActive());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seenInCallback, Vec3(10, 20, 30));
    // Further frames must not fire the callback again.
    t.frames(10);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(t.engine.system<engine::Tweens>().activeCount(), 0);
}

TEST_F(TweenTest, EndsOnTimeAtFiftyFramesASecondToo) {
    // 0.02 s frames sum to a hair under 0.6 s; the tween must still end on its 30th frame.
    bool done = false;
    Tween::moveX(tr, 1, 0.6f).onComplete([&] { done = true; });
    t.frames(29, 0.02f);
    // At 0.58 s one whole frame remains, so the allowance for rounding has to stay below a frame's
    // length.
    EXPECT_FALSE(done);
    t.frames(1, 0.02f);
    EXPECT_TRUE(done);
    EXPECT_EQ(x(), 1);
}

TEST_F(TweenTest, DelayHoldsTheStartAndTakesTheStartValueLate) {
    Tween::moveX(tr, 10, 0.5f).setEase(Ease::Linear).setDelay(0.5f);
    t.frames(15);
    tr.setPosition(Vec3(2, 0, 0));  // moved during the delay: the tween starts from here
    t.frames(15);
    EXPECT_NEAR(x(), 2, 1e-4f);
    // Frame 45 is halfway through the move: 2 + (10 - 2) × 0.5 = 6. A start value taken at
    // creation would give 5.
    t.frames(15);
    EXPECT_NEAR(x(), 6, 1e-3f);
    t.frames(15);
    EXPECT_EQ(x(), 10);
}

TEST_F(TweenTest, ScaledByDefaultUnscaledOnRequest) {
    auto& other = t.engine.createObject("Other").transform();
    Tween::moveX(tr, 10, 1).setEase(Ease::Linear);
    // setUpdate(true) puts this tween on unscaled time, so it finishes its 1 s in 60 frames while
    // the other gets only 0.5 s.
    Tween::moveX(other, 10, 1).setEase(Ease::Linear).setUpdate(true);
    engine::Time::setTimeScale(0.5f);
    t.frames(60);
    EXPECT_NEAR(x(), 5, 1e-3f);
    EXPECT_EQ(other.position().x, 10);
    // A scale of 0 holds a scaled tween where it is; it neither ends nor jumps.
    engine::Time::setTimeScale(0);
    t.frames(30);
    EXPECT_NEAR(x(), 5, 1e-3f);
}

TEST_F(TweenTest, KillByTargetStopsOnlyThatTargetsTweens) {
    auto& other = t.engine.createObject("Other").transform();
    int calls = 0;
    Tween::moveX(tr, 10, 1).onComplete([&] { ++calls; });
    Tween::scale(tr, 2, 1).onComplete([&] { ++calls; });
    Tween::moveX(other, 10, 1).onComplete([&] { ++calls; });
    t.frames(10);
    const float stoppedAt = x();
    EXPECT_EQ(engine::killTweensOf(obj), 2);  // a game object stands for its components
    // 70 frames in total, past the 1 s at which the killed tweens would have called back. The one
    // call counted comes from the other object.
    t.frames(60);
    EXPECT_EQ(x(), stoppedAt);
    EXPECT_EQ(other.position().x, 10);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndCallsBack) {
    bool done = false;
    auto tw = Tween::moveX(tr, 10, 1).onComplete([&] { done = true; });
    t.frames(5);
    // Takes effect inside the call: no frame is stepped before the checks.
    tw.kill(true);
    EXPECT_EQ(x(), 10);
    EXPECT_TRUE(done);
    EXPECT_FALSE(tw.isActive());
}

TEST_F(TweenTest, DestroyedTargetEndsSilently) {
    bool called = false;
    auto tw = Tween::moveX(tr, 10, 1).onComplete([&] { called = true; });
    // Covers a delayed call too, which has a target but writes no property.
    auto later = Tween::delayedCall(obj, 2, [&] { called = true; });
    t.frames(10);
    t.engine.destroy(obj);
    // Reaches frame 130, beyond the 2 s of the delayed call, so a call that was still pending
    // would have fired. Only the tween handles are used from here on, not obj or tr.
    t.frames(120);
    EXPECT_FALSE(called);
    EXPECT_FALSE(tw.isActive());
    EXPECT_FALSE(later.isActive());
    EXPECT_EQ(t.engine.system<engine::Tweens>().activeCount(), 0);
    EXPECT_EQ(t.errors(), 0) << t.logText();
}

TEST_F(TweenTest, LoopsRestartAndYoyo) {
    auto& other = t.engine.createObject("Other").transform();
    bool done = false;
    Tween::moveX(tr, 10, 1).setEase(Ease::Linear).setLoops(2, engine::LoopType::Restart);
    Tween::moveX(other, 10, 1).setEase(Ease::Linear).setLoops(2, engine::LoopType::Yoyo).onComplete([&] { done = true; });
    // At 1.5 s both are at 5, one rising from 0 again and the other returning from 10; only the
    // end positions tell the loop types apart.
    t.frames(90);
    EXPECT_NEAR(x(), 5, 1e-3f);
    EXPECT_NEAR(other.position().x, 5, 1e-3f);
    t.frames(30);
    EXPECT_EQ(x(), 10);
    EXPECT_EQ(other.position().x, 0);
    EXPECT_TRUE(done);
}

TEST_F(TweenTest, JumpArcsAndLandsOnTheEnd) {
    Tween::jump(tr, Vec3(10, 0, 0), 2, 1, 1).setEase(Ease::Linear);
    t.frames(30);
    EXPECT_NEAR(x(), 5, 1e-3f);
    // Halfway along, the arc is at its full height of 2; at the end y is back at 0.
    EXPECT_NEAR(tr.position().y, 2, 1e-3f);
    t.frames(30);
    EXPECT_EQ(tr.position(), Vec3(10, 0, 0));
}

TEST_F(TweenTest, RotateTakesTheShortWayOrGoesBeyond360) {
    auto& other = t.engine.createObject("Other").transform();
    Tween::rotate(tr, Vec3(0, 270, 0), 1).setEase(Ease::Linear);
    Tween::rotate(other, Vec3(0, -560, 0), 1, engine::RotateMode::FastBeyond360).setEase(Ease::Linear);
    t.frames(30);
    // q and -q are the same rotation, hence the abs. The dot product is the cosine of half the
    // angle between them, so 0.9999 allows about 1.6 degrees.
    auto same = [](engine::Quat a, engine::Quat b) { return std::abs(glm::dot(a, b)) > 0.9999f; };
    EXPECT_TRUE(same(tr.rotation(), engine::quatFromEuler(Vec3(0, -45, 0))));      // 270 is -90 the short way
    EXPECT_TRUE(same(other.rotation(), engine::quatFromEuler(Vec3(0, -280, 0))));  // half of -560
    t.frames(30);
    EXPECT_TRUE(same(tr.rotation(), engine::quatFromEuler(Vec3(0, 270, 0))));
    EXPECT_TRUE(same(other.rotation(), engine::quatFromEuler(Vec3(0, -560, 0))));
}

TEST_F(TweenTest, ShakeRotationSwingsWithinStrengthAndComesBack) {
    const auto start = engine::quatFromEuler(Vec3(0, 30, 0));
    tr.setLocalRotation(start);
    Tween::shakeRotation(tr, 1, Vec3(0, 0, 20));
    float widest = 0;
    for (int i = 0; i < 59; ++i) {
        t.frames(1);
        // Turn relative to the start, so the initial 30 degrees do not count towards the swing.
        const float angle = glm::degrees(glm::angle(glm::inverse(start) * tr.localRotation()));
        widest = std::max(widest, angle);
    }
    // The lower bound proves that it really shook; the upper one is the strength of 20 plus a
    // little for rounding.
    EXPECT_GT(widest, 5);
    EXPECT_LE(widest, 20.01f);
    t.frames(1);
    EXPECT_GT(std::abs(glm::dot(tr.localRotation(), start)), 0.99999f);
}

TEST_F(TweenTest, FadeOfACanvasGroupDimsEverythingBelow) {
    auto& group = obj.addComponent<engine::CanvasGroup>();
    auto& child = t.engine.createObject("Child", &tr);
    auto& image = child.addComponent<engine::Image>();
    image.color.a = 0.8f;
    bool done = false;
    Tween::fade(group, 0, 0.5f).setEase(Ease::Linear).onComplete([&] { done = true; });
    t.frames(15);
    EXPECT_NEAR(group.alpha, 0.5f, 1e-3f);
    // The group's alpha multiplies the image's own: 0.8 × 0.5 = 0.4.
    EXPECT_NEAR(image.drawColor().a, 0.4f, 1e-3f);
    t.frames(15);
    EXPECT_EQ(group.alpha, 0);
    EXPECT_EQ(image.drawColor().a, 0);
    EXPECT_TRUE(done);
}

TEST_F(TweenTest, ZeroDurationAppliesOnTheFirstFrameAndOrderDecidesSharedProperties) {
    // Make transparent at once and fade in, both started together: the fade starts from 0.
    auto& image = obj.addComponent<engine::Image>();
    // Shorter than one frame, so it finishes within the first step. It has to be created before
    // the fade in, which reads its start value after this one has written 0.
    Tween::fade(image, 0, 0.001f);
    Tween::fade(image, 1, 0.5f).setEase(Ease::Linear);
    t.frames(1);
    // One frame of a 0.5 s fade: (1/60) / 0.5, about 0.033.
    EXPECT_NEAR(image.color.a, kFrame / 0.5f, 1e-3f);
    t.frames(29);
    EXPECT_EQ(image.color.a, 1);
}

TEST_F(TweenTest, CompletionCallbackMayStartTheNextTween) {
    // The score pop: up, and once there, back down.
    Tween::scale(tr, 1.6f, 0.5f).setEase(Ease::InOutBack).onComplete([this] { Tween::scale(tr, 1, 0.5f).setEase(Ease::OutBack); });
    // The callback adds a tween while the tweens are being updated. The new one must not advance
    // in that same frame, or the scale would already have left 1.6.
    t.frames(30);
    EXPECT_NEAR(tr.localScale().x, 1.6f, 1e-4f);
    // 31 frames leave one to spare over the 0.5 s of the second tween.
    t.frames(31);
    EXPECT_NEAR(tr.localScale().x, 1, 1e-4f);
    EXPECT_EQ(t.engine.system<engine::Tweens>().activeCount(), 0);
}

TEST_F(TweenTest, ThrowingCallbackIsLoggedAndOthersGoOn) {
    bool second = false;
    Tween::moveX(tr, 1, 0.1f).onComplete([] { throw std::runtime_error("boom"); });
    Tween::moveY(tr, 1, 0.1f).onComplete([&] { second = true; });
    // Both tweens end on the 6th frame, so the second callback has to run although the first one
    // threw.
    t.frames(10);
    EXPECT_TRUE(second);
    // The prefix stops before the target's name and the next check starts after it, so the test
    // does not depend on that name.
    EXPECT_EQ(t.log().count(engine::LogLevel::Error, "Exception in tween completion callback on '"), 1);
    EXPECT_TRUE(t.log().contains("': boom"));
}
