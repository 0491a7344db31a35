/*
 * Plays flick levels with simulated pointer input and checks what a flick does to the ball, the
 * ball supply, the cups, the guide line and the camera. FlickLevel loads a level from the stored
 * level id and number, lets it start, and counts the referee's fail words through a service hook.
 * Its swipe feeds the input a frame at a time, and swipeInto works out the drag that drops the
 * ball into a named cup. Two tests skip the swipe and ask the controllers directly for the push a
 * finger path gives. The camera test raises the jump event itself, with plain objects in place of
 * balls.
 */
#include <gtest/gtest.h>

#include "app/host/FlickPlayer.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "game/core/BallHolderValues.h"
#include "game/core/Cup.h"
#include "game/presentation/CameraZoom.h"
#include "game/shooting/Controller.h"
#include "game/shooting/FlickBall.h"
#include "game/shooting/NewBallController.h"
#include "game/shooting/NewBallController2.h"
#include "game/shooting/ShotServices.h"
#include "tests/game/core/LevelFixture.h"

using engine::Vec2;
using engine::Vec3;
using level_testing::Levels;
using Tolvan::ZovoDade::Controller;

namespace {

constexpr int kPointerLevel = 29;  // balls flicked with the pointer (Controller)
constexpr int kTouchLevel = 15;    // balls flicked by touch (NewBallController)

// A flick level of the game's catalogue at a level number, its first ball on the spot.
struct FlickLevel : Levels {
    int failWords = 0;

    // The level id picks the layout and the level number is the player's progress; 0 means the
    // number equals the id. Both are stored before load(), which builds the level from them.
    explicit FlickLevel(int id, int levelNumber = 0) : Levels(1, {}) {
        store().setInt("Level", id);
        store().setInt("GlobalLevelCounter", levelNumber ? levelNumber : id);
        load();
        // The hook keeps a pointer to this fixture, so the fixture must stay in place for as long
        // as the level runs.
        ShotServices::refereeFailWords() = [this] { ++failWords; };
        t.seconds(0.7f);
    }
    engine::GameObject& ball() { return *balls().ball; }
    template <class C> C& controller() { return *ball().getComponent<C>(); }
    // Swipes the pointer from `from` by `drag` pixels, a step a frame, and lifts it.
    void swipe(Vec2 from, Vec2 drag) {
        auto& in = t.engine.input();
        in.pointerDown(from);
        t.frames(1);
        // Four equal moves: a drag of (-600, 350) passes (-150, 87.5) first and reaches its full
        // length on the fourth, so the lift adds no movement of its own.
        for (int i = 1; i <= 4; ++i) {
            in.pointerMove(from + drag * (static_cast<float>(i) / 4));
            t.frames(1);
        }
        in.pointerUp(from + drag);
        t.frames(1);
    }
    // The swipe that brings the ball at the spot down into `cup`.
    Vec2 swipeInto(const char* cup) {
        auto& target = *level().transform().find(cup)->gameObject().getComponent<Tolvan::ZovoDade::Cup>();
        const auto launch = host::FlickPlayer::launchOf(ball());
        // The target is a point 0.6 above the cup's origin, so the ball comes down into it from
        // above.
        const Vec3 top = target.transform().position() + Vec3(0, 0.6f, 0);
        // value() throws when no swipe reaches the cup, which fails the test here instead of
        // playing a wrong drag.
        return host::FlickPlayer::swipeFor(*launch, {540, 420}, ball().transform().position(), top, FlickBall::kGravity, 1900).value();
    }
};

}  // namespace

TEST(FlickTest, PointerFlickStrengthAndDirectionComeFromTheFingersPath) {
    Controller c;  // the constructor's values
    struct Case {
        Vec2 flick;
        bool throws;
        Vec3 push;  // when it throws
    };
    // Strength is the path length over 1.75. For 400 pixels that is 228.57, which gives a rise of
    // 342.86 and, straight up the screen, a forward push of 161.62. A sideways flick keeps the
    // rise but has no forward part. From 875 pixels the strength stays at 500, so 875 and 1500
    // push alike. 99 and 100 pixels stand on either side of the shortest throw.
    const float s100 = 100 / 1.75f, s = 400 / 1.75f;
    for (const Case& k :
         {Case{{0, 99}, false, {}}, Case{{0, 100}, true, {0, s100 * 1.5f, s100 * 0.70710678f}},
          Case{{0, 400}, true, {0, s * 1.5f, s * 0.70710678f}}, Case{{400, 0}, true, {s, s * 1.5f, 0}},
          Case{{-400, 0}, true, {-s, s * 1.5f, 0}}, Case{{0, 875}, true, {0, 750, 353.553f}}, Case{{0, 1500}, true, {0, 750, 353.553f}}}) {
        SCOPED_TRACE(std::to_string(k.flick.x) + ", " + std::to_string(k.flick.y));
        const auto push = c.Push({500, 300}, Vec2(500, 300) + k.flick);
        ASSERT_EQ(push.has_value(), k.throws);
        if (push) {
            EXPECT_LT(glm::distance(*push, k.push), 0.01f) << push->x << " " << push->y << " " << push->z;
        }
    }
}

TEST(FlickTest, TouchFlicksThrowOnlyBetweenTheShortestAndTheLongest) {
    FlickLevel l(kTouchLevel);
    auto& c = l.controller<NewBallController>();
    const Vec3 at = l.ball().transform().position();
    // Lengths here are world units, not pixels. 0.29 is too short and 4.01 too long, and either
    // one returns no impulse.
    EXPECT_FALSE(c.Impulse(at, at + Vec3(0, 0.29f, 0)));
    EXPECT_FALSE(c.Impulse(at, at + Vec3(0, 4.01f, 0)));
    const auto straight = c.Impulse(at, at + Vec3(0, 2, 0));
    ASSERT_TRUE(straight);
    // A path of 2 gives 1.1976, hence about 4.491 upwards and 2.964 forwards.
    const float strength = 2 / 1.67f;
    EXPECT_NEAR(straight->x, 0, 1e-4);
    EXPECT_NEAR(straight->y, strength * 1.5f * 2.5f, 1e-4);
    EXPECT_NEAR(straight->z, strength * 0.70710678f * 3.5f, 1e-4);
}

TEST(FlickTest, AFlickThrowsTheBallOnceAndTheNextComesThroughTheSupplyOnce) {
    for (const bool hit : {false, true}) {
        SCOPED_TRACE(hit ? "into a cup" : "a miss");
        FlickLevel l(kPointerLevel);
        int jumps = 0;
        auto& listener = l.t.engine.createObject("Listener");
        // The listener sits on an object of its own, because the thrown ball is destroyed before
        // the test ends.
        Controller::OnJump().AddListener(listener.addComponent<BallHolderValues>(), [&](engine::Transform&) { ++jumps; });
        // The Ref turns null once the ball is destroyed, which is how the test sees it go.
        engine::Ref<engine::GameObject> thrown = l.ball();
        const int counter = l.balls().ballCounter;
        const Vec2 drag = hit ? l.swipeInto("cupNear") : Vec2(-600, 350);
        l.swipe({540, 420}, drag);
        EXPECT_FALSE(l.controller<Controller>().isReady);
        EXPECT_FALSE(thrown->getComponent<engine::Rigidbody>()->isKinematic());
        EXPECT_EQ(jumps, 1);
        l.t.seconds(6);
        EXPECT_FALSE(thrown) << "caught, or taken away as a miss";
        // A hit and a miss get their next ball by different ways, but the supply must drop by one
        // in both cases.
        EXPECT_EQ(l.balls().ballCounter, counter - 1) << "one ball from the supply for the throw";
        EXPECT_NE(l.balls().ball.get(), nullptr);
        EXPECT_EQ(l.failWords, hit ? 0 : 1);
        EXPECT_EQ(l.game().CupsLeft(), hit ? 2 : 3);
        EXPECT_EQ(l.t.errors(), 0) << l.t.logText();
    }
}

TEST(FlickTest, ATouchFlickTooLongKeepsTheBallReadyForTheNextTry) {
    FlickLevel l(kTouchLevel);
    engine::Ref<engine::GameObject> ball = l.ball();
    l.swipe({100, 100}, {900, 1800});  // more than 4 units at the ball's depth
    EXPECT_TRUE(l.controller<NewBallController>().isReady);
    // Long enough for a miss check or a removal to show, had the rejected flick started one.
    l.t.seconds(7);
    ASSERT_TRUE(ball) << "a ball that was not thrown stays";
    EXPECT_EQ(l.failWords, 0);
    l.swipe({540, 420}, l.swipeInto("cupLeft"));
    l.t.seconds(3);
    EXPECT_FALSE(ball);
    EXPECT_EQ(l.game().CupsLeft(), 1);
}

TEST(FlickTest, TheGuideLineShowsOnlyInTheFirstLevels) {
    // The layout stays the same while the level number changes; 4 and 5 stand on either side of
    // the limit.
    for (const int number : {1, 4, 5, 15}) {
        SCOPED_TRACE("level number " + std::to_string(number));
        FlickLevel l(kTouchLevel, number);
        auto& line = *l.controller<NewBallController>().lineVisuale;
        auto& in = l.t.engine.input();
        in.pointerDown({540, 420});
        l.t.frames(1);
        in.pointerMove({600, 900});
        l.t.frames(2);
        EXPECT_TRUE(line.gameObject().activeSelf());
        ASSERT_EQ(line.positionCount(), 15);
        // The line object is active and holds 15 points at every level number, so neither tells
        // whether a guide is drawn. A drawn one starts at the ball and ends more than half a unit
        // away.
        const bool drawn = glm::distance(line.getPosition(0), l.ball().transform().position()) < 1e-3f &&
                           glm::distance(line.getPosition(14), line.getPosition(0)) > 0.5f;
        EXPECT_EQ(drawn, number <= 4);
        in.pointerUp({600, 900});
        l.t.frames(1);
        EXPECT_FALSE(line.gameObject().activeSelf());
    }
}

TEST(FlickTest, TheLastBallIsAskedForLaterThanTheOthers) {
    FlickLevel l(kPointerLevel);
    // With the supply empty, the ball on the spot is the last one.
    l.balls().ballCounter = 0;
    l.swipe({540, 420}, {-600, 350});
    // The routine looks every second; once it has seen the throw it waits 3 s, not 1 s.
    l.t.seconds(2.9f);
    // Up to 1 s until the routine looks, then 3 s of waiting, puts the call between 3 and 4 s
    // after the throw. 2.9 s is too early and 4.1 s is late enough.
    EXPECT_FALSE(l.balls().isInvoking("ShowEndLevelUI"));
    l.t.seconds(1.2f);
    EXPECT_TRUE(l.balls().isInvoking("ShowEndLevelUI"));
    EXPECT_EQ(l.balls().BallsTextCounter, 0);
}

TEST(FlickTest, TheCameraFollowsAFlickedBallForThreeSecondsAndSnapsBack) {
    FlickLevel l(kPointerLevel);
    auto& camera = *l.t.engine.findObjectOfType<Tolvan::ZovoDade::CameraZoom>();
    const Vec3 rest = camera.transform().position();
    auto& first = l.t.engine.createObject("First");
    auto& second = l.t.engine.createObject("Second");
    Controller::OnJump().Invoke(first.transform());
    first.transform().setPosition({0, 0, 2});
    l.t.seconds(1);
    // The camera moves by as much as the ball has moved since the event: 2 forwards for the ball,
    // 2 forwards for the camera.
    EXPECT_LT(glm::distance(camera.transform().position(), rest + Vec3(0, 0, 2)), 1e-3f);
    l.t.seconds(1);
    // A second flick at 2 s: back to rest, then after the new ball until 5 s.
    Controller::OnJump().Invoke(second.transform());
    EXPECT_LT(glm::distance(camera.transform().position(), rest), 1e-3f);
    second.transform().setPosition({1, 0, 0});
    l.t.seconds(2.9f);
    // This is 4.9 s in, past the 3 s of the first flick, so the second flick must have replaced
    // the first one's end time. The next check, at 5.1 s, is past the new end.
    EXPECT_LT(glm::distance(camera.transform().position(), rest + Vec3(1, 0, 0)), 1e-3f);
    l.t.seconds(0.2f);
    EXPECT_LT(glm::distance(camera.transform().position(), rest), 1e-3f);
}
