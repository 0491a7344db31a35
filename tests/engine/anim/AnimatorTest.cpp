#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "tests/support/TestEngine.h"

using engine::Animator;
using engine::AnimClip;
using engine::Vec3;
using testing_support::TestEngine;
using Mode = Animator::ConditionMode;

namespace {
// Idle -> Moving on the bool, Moving -> Hit on the trigger, Hit -> Idle when its clip ends;
// any state -> Gone when "lives" drops below 1.
Animator& makeAnimator(TestEngine& t) {
    auto& a = t.engine.createObject("Target").addComponent<Animator>();
    a.parameters = {{"lives", Animator::ParameterType::Int, 3}};
    a.states = {
        {"Idle", {}, 1, {{"Moving", {{"Moving", Mode::If, 0}}}}},
        {"Moving", {AnimClip::Kind::Bob, Vec3(0, 0.5f, 0)}, 1, {{"Hit", {{"Hit", Mode::If, 0}}}, {"Idle", {{"Moving", Mode::IfNot, 0}}}}},
        {"Hit", {AnimClip::Kind::ScalePulse, Vec3(0.5f), {}, {}, 0.5f, false}, 1, {{"Idle", {}, true, 1}}},
        {"Gone", {AnimClip::Kind::ScaleTo, {}, Vec3(1), Vec3(0), 0.25f}, 1, {}},
    };
    a.anyStateTransitions = {{"Gone", {{"lives", Mode::Less, 1}}}};
    a.awake();  // the content fields were set after it woke
    return a;
}
}  // namespace

TEST(AnimatorTest, TransitionsFollowParametersTriggersAndExitTime) {
    TestEngine t;
    auto& a = makeAnimator(t);
    EXPECT_EQ(a.currentState(), "Idle");
    EXPECT_EQ(a.getInteger("lives"), 3);

    a.setTrigger("Hit");  // not wanted in Idle: kept for later
    t.frames(2);
    EXPECT_EQ(a.currentState(), "Idle");
    a.setBool("Moving", true);
    t.frames(1);
    EXPECT_EQ(a.currentState(), "Moving");
    t.frames(1);
    EXPECT_EQ(a.currentState(), "Hit");
    EXPECT_FALSE(a.getBool("Hit"));  // used up
    t.seconds(0.3f);
    EXPECT_EQ(a.currentState(), "Hit");
    t.seconds(0.3f);
    EXPECT_NE(a.currentState(), "Hit");  // back to Idle, then on to Moving while the bool holds

    a.setInteger("lives", 0);
    t.frames(1);
    EXPECT_EQ(a.currentState(), "Gone");
    t.frames(3);
    EXPECT_EQ(a.currentState(), "Gone");            // any-state transitions never restart their own state
    EXPECT_LT(a.transform().localScale().x, 1.0f);  // shrinking away
    t.seconds(0.3f);
    EXPECT_NEAR(a.transform().localScale().x, 0.0f, 1e-5f);
}

TEST(AnimatorTest, ClipsMoveTheObjectOnTopOfWhateverElseMovesIt) {
    TestEngine t;
    auto& a = makeAnimator(t);
    a.transform().setLocalScale(Vec3(2));
    a.play("Hit");
    t.seconds(0.25f);  // the peak of the pulse
    EXPECT_NEAR(a.transform().localScale().x, 3.0f, 0.05f);
    t.seconds(0.26f);
    EXPECT_NEAR(a.transform().localScale().x, 2.0f, 1e-4f);

    a.play("Moving");
    a.setBool("Moving", true);
    for (int i = 0; i < 30; ++i) {
        a.transform().setLocalPosition(a.transform().localPosition() + Vec3(0.1f, 0, 0));  // someone else pushes it
        t.frames(1);
    }
    EXPECT_NEAR(a.transform().localPosition().x, 3.0f, 1e-4f);
    EXPECT_LE(std::abs(a.transform().localPosition().y), 0.5f + 1e-4f);
}

TEST(AnimatorTest, PlayUnknownStateWarnsAndReenablingStartsOver) {
    TestEngine t;
    auto& a = makeAnimator(t);
    a.play("Nowhere");
    EXPECT_EQ(a.currentState(), "Idle");
    EXPECT_EQ(t.log().count(engine::LogLevel::Warning, "Animator: no state 'Nowhere'"), 1);

    a.setBool("Moving", true);
    t.frames(1);
    EXPECT_EQ(a.currentState(), "Moving");
    a.gameObject().setActive(false);
    a.gameObject().setActive(true);
    EXPECT_EQ(a.currentState(), "Idle");
    EXPECT_FALSE(a.getBool("Moving"));
    EXPECT_FLOAT_EQ(a.getFloat("speedless"), 0);  // unknown parameters read as zero
}
