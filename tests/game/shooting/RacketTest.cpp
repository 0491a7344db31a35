/*
 * Tests game pieces that react to touch or contact: a racket swung by swipes, objects that follow
 * a finger or pointer, and bouncers that send a ball on to a target. Apart from the direction
 * table, which calls a static function, the tests load a level, pick or add an object in it, and
 * read back positions and flags. Input goes one of two ways: as pointer events through the engine,
 * each followed by a frame in which components can see it, or as a direct call of a component's
 * handler. Where a level is chosen through the store, its keys are written before the load.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/input/PointerEvent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "game/core/Tags.h"
#include "game/shooting/DragObject.h"
#include "game/shooting/JumpToTarget.h"
#include "game/shooting/SlideToRoateRacket.h"
#include "game/shooting/SwipeToMove.h"
#include "tests/game/core/LevelFixture.h"

using engine::Vec2;
using engine::Vec3;
using level_testing::Levels;
using Swipe = SlideToRoateRacket::Swipe;

namespace {

// A level of the game with a racket swung by swipes added to it.
struct RacketLevel : Levels {
    SlideToRoateRacket* racket = nullptr;
    engine::Animator* anim = nullptr;

    // The level is loaded first, so the racket joins a scene that already stands. The animator is
    // handed over before the frame runs, so the racket has it from its first frame on.
    RacketLevel() : Levels(1, {}) {
        loadLevel(1);
        auto& g = t.engine.createObject("SwingRacket");
        g.transform().setPosition({0, 1, 3});
        anim = &g.addComponent<engine::Animator>();
        racket = &g.addComponent<SlideToRoateRacket>();
        racket->animateRacket = *anim;
        t.frames(1);
    }
    // Each step gets a frame of its own, so the press, the move and the release are seen one after
    // another and not merged into one.
    void swipe(Vec2 from, Vec2 to) {
        auto& in = t.engine.input();
        in.pointerDown(from);
        t.frames(1);
        in.pointerMove(to);
        t.frames(1);
        in.pointerUp(to);
        t.frames(1);
    }
    // A screen point alone is only a ray, so the racket's depth from the camera picks the point on
    // it. The position is read at call time: after a swipe, this measures at the racket's new
    // place.
    Vec3 worldUnder(Vec2 screen) {
        auto& camera = *engine::Camera::main();
        const float depth = camera.worldToScreenPoint(racket->transform().position()).z;
        return camera.screenToWorldPoint({screen, depth});
    }
};

}  // namespace

TEST(RacketTest, SwipesAreToldApartByDirectionWithStrictBounds) {
    struct Case {
        Vec2 to;
        Swipe swipe;
    };
    // The part across the swipe has to stay small: in (10, 4.9) it is about 0.44 of the length and
    // the swipe counts, in (6, 8) it is 0.6 and the result is None. No movement has no direction,
    // so it is None too.
    for (const Case& c : {Case{{0, 10}, Swipe::Up}, Case{{0, -10}, Swipe::Down}, Case{{-10, 0}, Swipe::Left}, Case{{10, 0}, Swipe::Right},
                          Case{{6, 8}, Swipe::None}, Case{{-6, -8}, Swipe::None}, Case{{8, 6}, Swipe::None}, Case{{0, 0}, Swipe::None},
                          Case{{10, 4.9f}, Swipe::Right}, Case{{4.9f, 10}, Swipe::Up}}) {
        SCOPED_TRACE(std::to_string(c.to.x) + ", " + std::to_string(c.to.y));
        // The start lies away from the origin, so a result taken from the end point alone, and not
        // from the difference, would fail.
        EXPECT_EQ(SlideToRoateRacket::Classify({100, 100}, Vec2(100, 100) + c.to), c.swipe);
    }
}

TEST(RacketTest, ASidewaysSwipeMovesTheRacketUnderThePressAndSwingsItForASecond) {
    for (const bool right : {true, false}) {
        RacketLevel l;
        // Press and release lie 400 pixels apart, so a racket sent to the release would clearly
        // miss the expected x. The rise of 30 is small enough to keep the swipe sideways.
        const Vec2 from(300, 800), to = from + Vec2(right ? 400.0f : -400.0f, 30);
        const Vec3 before = l.racket->transform().position();
        l.swipe(from, to);
        const Vec3 after = l.racket->transform().position();
        EXPECT_NEAR(after.x, l.worldUnder(from).x, 1e-3) << "to the press, not the release";
        EXPECT_FLOAT_EQ(after.y, before.y);
        EXPECT_FLOAT_EQ(after.z, before.z);
        EXPECT_EQ(l.anim->getBool("FromLeftToCenter"), right);
        EXPECT_EQ(l.anim->getBool("FromRightToCenter"), !right);
        l.t.seconds(1.05f);
        EXPECT_FALSE(l.anim->getBool("FromLeftToCenter") || l.anim->getBool("FromRightToCenter"));
    }
    // Up, down and diagonal swipes leave it where it is.
    RacketLevel l;
    const Vec3 before = l.racket->transform().position();
    // (240, 320) is 400 pixels long like the other two and points the same way as (6, 8), so it is
    // its angle that rules it out, not its length.
    for (Vec2 d : {Vec2(0, 400), Vec2(0, -400), Vec2(240, 320)}) l.swipe({300, 800}, Vec2(300, 800) + d);
    EXPECT_EQ(l.racket->transform().position(), before);
    EXPECT_FALSE(l.anim->getBool("FromLeftToCenter") || l.anim->getBool("FromRightToCenter"));
}

TEST(RacketTest, ASlidObjectFollowsTheFingerAndSnapsBack) {
    Levels l(1, {});
    l.loadLevel(1);
    auto& cube = l.t.engine.createObject("Cube");
    cube.transform().setPosition({0, 0.5f, 2});
    auto& slider = l.t.engine.createObject("Slider").addComponent<SwipeToMove>();
    slider.CubePlayer = cube.transform();
    l.t.frames(1);
    auto& in = l.t.engine.input();
    in.pointerDown({500, 500});
    l.t.frames(1);
    in.pointerMove({550, 600});
    l.t.frames(1);
    // One pixel is 0.01 units and screen y goes to depth: (50, 100) pixels take the cube from (0,
    // 0.5, 2) to (0.5, 0.5, 3).
    EXPECT_LT(glm::distance(cube.transform().position(), Vec3(0.5f, 0.5f, 3)), 1e-4f);
    // 6.5 across in one movement is allowed; the next movement sends it back.
    in.pointerMove({550 + 600, 600});
    l.t.frames(1);
    EXPECT_NEAR(cube.transform().position().x, 6.5f, 1e-4);
    in.pointerMove({550 + 610, 600});
    l.t.frames(1);
    EXPECT_EQ(cube.transform().position(), Vec3(0, 0.5f, 2));
    // Pulls once more after the snap, so the lift comes during a drag that went on; the cube must
    // end at its start whatever this pull did.
    in.pointerMove({600, 700});
    l.t.frames(1);
    in.pointerUp({600, 700});
    l.t.frames(1);
    EXPECT_EQ(cube.transform().position(), Vec3(0, 0.5f, 2)) << "back when the finger lifts";
}

TEST(RacketTest, ADraggedObjectKeepsItsGripPointUnderThePointer) {
    Levels l(1, {});
    l.loadLevel(1);
    auto& box = l.t.engine.createObject("Box");
    box.transform().setPosition({0.5f, 0.5f, 3});
    auto& drag = box.addComponent<DragObject>();
    l.t.frames(1);
    auto& camera = *engine::Camera::main();
    const Vec3 screen = camera.worldToScreenPoint(box.transform().position());
    engine::PointerEvent e;
    // The grip is 10 right and 5 below the box's centre. A box that jumped its centre to the
    // pointer would end about 11 pixels off, far outside the tolerance of 0.5.
    e.position = Vec2(screen) + Vec2(10, -5);
    drag.onPointerDown(e);
    e.position += Vec2(200, 100);
    drag.onPointerDrag(e);
    const Vec3 moved = camera.worldToScreenPoint(box.transform().position());
    EXPECT_LT(glm::distance(Vec2(moved), Vec2(screen) + Vec2(200, 100)), 0.5f);
    EXPECT_NEAR(moved.z, screen.z, 1e-3);
}

TEST(RacketTest, ABallTouchingABouncerHopsToWhereItsTargetWasThen) {
    Levels l(1, {});
    l.store().setInt("Level", 37);
    l.store().setInt("GlobalLevelCounter", 37);
    l.load();
    auto& bouncer = *l.t.engine.findObjectOfType<JumpToTarget>();
    const Vec3 end = bouncer.target->position();
    auto& ball = l.t.engine.createObject("HopBall");
    ball.setTag(std::string(Tags::Ball));
    ball.transform().setPosition(bouncer.transform().position() + Vec3(0, 3, -2));  // clear of its strings
    auto& body = ball.addComponent<engine::Rigidbody>();
    body.setVelocity({0, -3, 4});
    auto& sphere = ball.addComponent<engine::SphereCollider>();
    sphere.setRadius(0.1f);
    // The contact is reported by hand, so the hop starts at a known moment and from a known place,
    // whatever the physics would make of the ball's path.
    bouncer.onTriggerEnter(sphere);
    bouncer.target->setPosition(end + Vec3(3, 0, 0));  // moved after the contact: the hop keeps its end
    l.t.seconds(0.3f);
    EXPECT_GT(ball.transform().position().y, end.y) << "an arc on its way";
    l.t.seconds(0.32f);
    // The target now stands 3 units away, ten times this tolerance, so a hop that followed it
    // would fail here.
    EXPECT_LT(glm::distance(ball.transform().position(), end), 0.3f);
    EXPECT_FALSE(body.isKinematic()) << "let go at the end of the hop";
}

TEST(RacketTest, ABouncerCarriesACoinSixTimesInTen) {
    int coins = 0;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        // The number is drawn as the level loads, so each seed needs a fresh level.
        Levels l(seed, {});
        l.store().setInt("Level", 37);
        l.store().setInt("GlobalLevelCounter", 37);
        l.load();
        auto& bouncer = *l.t.engine.findObjectOfType<JumpToTarget>();
        const bool coin = bouncer.instantiate_by_randomNymber >= JumpToTarget::kNoCoinBelow;
        // A racket's coin hangs at its first child, on the racket.
        auto* spot = bouncer.transform().child(0);
        bool found = false;
        // The spot is skipped because its distance to itself is zero, which would report a coin
        // every time.
        for (auto* c : bouncer.transform().children())
            if (c != spot && glm::distance(c->position(), spot->position()) < 1e-3f) found = true;
        EXPECT_EQ(found, coin) << "seed " << seed;
        coins += coin;
    }
    // Six in ten of 40 is 24. The bounds let 15 to 33 through, about three standard deviations to
    // either side, and the fixed seeds keep the count the same from run to run.
    EXPECT_GT(coins, 14);
    EXPECT_LT(coins, 34);
}
