/*
 * Tests the ways a ball gets its path: swipes read from a finger, Bezier routes that a rider
 * follows, a handle that bends a route, and a launcher that flies along a drawn line. The pieces
 * are tried on small scenes built by hand, where the expected numbers can be worked out, and then
 * together in a loaded level. In the riding, dragging and launching tests the components are wired
 * to each other before the first frame, and the start signal comes after it. A ride keeps its
 * progress in tParm and its place in the list of routes in routToGo, so both are checked along
 * with the position.
 */
#include <gtest/gtest.h>

#include "app/host/RoutePlayer.h"
#include "engine/content/ContentError.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "game/shooting/BallLuncher.h"
#include "game/shooting/Bezier.h"
#include "game/shooting/Route.h"
#include "game/shooting/RouteBall.h"
#include "game/shooting/RouteHandle.h"
#include "game/shooting/SwipeDetector.h"
#include "game/shooting/TouchPhaseManager.h"
#include "tests/game/core/LevelFixture.h"
#include "tests/support/TestEngine.h"

using engine::Vec2;
using State = Tolvan::ZovoDade::GameManager::GameState;
using engine::Vec3;

namespace {

// A route object with its four control points.
Route& makeRoute(engine::Engine& e, const std::array<Vec3, 4>& p) {
    // The points are created in order, as the curve runs from the first to the last. Their
    // positions are set after parenting, so they are final world positions, and the Route is added
    // last, when its four points are already there.
    auto& g = e.createObject("Route");
    for (int i = 0; i < 4; ++i) {
        auto& c = e.createObject("P" + std::to_string(i));
        c.transform().setParent(&g.transform(), false);
        c.transform().setPosition(p[static_cast<std::size_t>(i)]);
    }
    return g.addComponent<Route>();
}

// How far a point is from a polyline.
float distanceToLine(const std::vector<Vec3>& line, const Vec3& p) {
    // Drops p onto each segment and clamps the foot to the segment's ends: for a segment from (0,
    // 0, 0) to (2, 0, 0) and p = (3, 1, 0), u is 1.5, cut to 1, and the distance is about 1.41.
    // Neighbouring points must differ, as their squared distance is the divisor. A line of fewer
    // than two points returns 1e9, which fails an upper bound instead of passing it.
    float best = 1e9f;
    for (std::size_t i = 1; i < line.size(); ++i) {
        const Vec3 a = line[i - 1], ab = line[i] - a;
        const float u = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
        best = std::min(best, glm::distance(p, a + ab * u));
    }
    return best;
}

const std::array<Vec3, 4> kCurve{Vec3(0, 0.5f, -2), Vec3(-3, 1, 1), Vec3(3, 2, 4), Vec3(0, 1.5f, 8)};

}  // namespace

TEST(RoutesTest, SwipesNeedTheirLengthAndTakeTheLongerAxis) {
    struct Case {
        Vec2 d;
        std::optional<SwipeDirection> dir;
    };
    // The limit of 20 is inclusive: 19.9 is no swipe and 20 is one. (12, -15) is about 19.2 long
    // and falls short as well. The larger part picks the axis, so (30, -29) is Right, and a tie
    // such as (25, 25) goes to the vertical one.
    for (const Case& c : {Case{{0, 19.9f}, std::nullopt}, Case{{12, -15}, std::nullopt}, Case{{0, 20}, SwipeDirection::Up},
                          Case{{0, -40}, SwipeDirection::Down}, Case{{-30, 10}, SwipeDirection::Left},
                          Case{{30, -29}, SwipeDirection::Right}, Case{{25, 25}, SwipeDirection::Up}}) {
        SCOPED_TRACE(std::to_string(c.d.x) + ", " + std::to_string(c.d.y));
        const auto s = SwipeDetector::Detect({500, 500}, Vec2(500, 500) + c.d, 20);
        // This has to stop the test on a mismatch, because the lines below read both optionals.
        ASSERT_EQ(s.has_value(), c.dir.has_value());
        if (!s) continue;
        EXPECT_EQ(s->Direction, *c.dir);
        EXPECT_EQ(s->StartPosition, Vec2(500, 500));
        EXPECT_EQ(s->EndPosition, Vec2(500, 500) + c.d);
    }
}

TEST(RoutesTest, TheDetectorPublishesOneSwipePerReleaseToLiveListenersOnly) {
    testing_support::TestEngine t;
    t.engine.createObject("Swipes").addComponent<SwipeDetector>();
    auto& listener = t.engine.createObject("Listener");
    std::vector<SwipeData> heard;
    // The Route serves only as the owner of the subscription: the callback should live as long as
    // that component. The list of listeners is reached through a static function and not through
    // this engine, so an entry left behind could outlast the test.
    SwipeDetector::OnSwipe().AddListener(listener.addComponent<Route>(), [&](const SwipeData& s) { heard.push_back(s); });
    auto& in = t.engine.input();
    auto gesture = [&](Vec2 from, Vec2 to) {
        in.pointerDown(from);
        t.frames(1);
        // The way is split over two frames, so a detector that published on movement, and not on
        // release, would be heard more than once.
        in.pointerMove((from + to) * 0.5f);
        t.frames(1);
        in.pointerMove(to);
        t.frames(1);
        in.pointerUp(to);
        t.frames(2);
    };
    gesture({300, 300}, {305, 310});  // a tap
    gesture({300, 300}, {100, 330});
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].Direction, SwipeDirection::Left);
    EXPECT_EQ(heard[0].StartPosition, Vec2(300, 300));
    t.engine.destroy(listener);
    t.frames(1);
    // This swipe is long enough to count, so silence can only mean that the listener is gone. The
    // count is read after it, which leaves open whether the entry is dropped at the destroy or at
    // the next swipe.
    gesture({300, 300}, {300, 600});
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_EQ(SwipeDetector::OnSwipe().ListenerCount(), 0u);
}

TEST(RoutesTest, TheCurveRunsFromItsFirstToItsLastPointThroughTheHandle) {
    EXPECT_EQ(Bezier::PointAt(kCurve, 0), kCurve[0]);
    EXPECT_LT(glm::distance(Bezier::PointAt(kCurve, 1), kCurve[3]), 1e-5f);
    // At one half the weights are 1, 3, 3 and 1 eighths, which puts the middle of kCurve at (0,
    // 1.375, 2.625).
    EXPECT_LT(glm::distance(Bezier::PointAt(kCurve, 0.5f), (kCurve[0] + 3.0f * kCurve[1] + 3.0f * kCurve[2] + kCurve[3]) / 8.0f), 1e-5f);
    // A handle anywhere bends the curve through itself, halfway.
    for (const Vec3 middle : {Vec3(2.2f, 1, 4.5f), Vec3(-3, 1, 0), Vec3(0, 1, 3)}) {
        testing_support::TestEngine t;
        auto& route = makeRoute(t.engine, kCurve);
        t.frames(1);
        const auto points = RouteHandle::Bend(route, middle, 25);
        ASSERT_EQ(points.size(), 25u);
        EXPECT_EQ(points.front(), kCurve[0]);
        // Of 25 points spread evenly from 0 to 1, index 12 is the one at 12 / 24, the halfway
        // point.
        EXPECT_LT(glm::distance(points[12], middle), 1e-4f);
        EXPECT_LT(glm::distance(points.back(), kCurve[3]), 1e-4f);
        // With both inner points at one place c, the middle of the curve is (P0 + 6c + P3) / 8, so
        // c = (8 * middle - P0 - P3) / 6. For the middle (-3, 1, 0) that gives (-4, 1, -1). The
        // outer points stay, so the route still starts and ends where it did.
        EXPECT_EQ(route.Points()[1], route.Points()[2]);
    }
}

TEST(RoutesTest, ATraversalFollowsTheCurveInTwoSecondsAndMovesOnToTheNextRoute) {
    testing_support::TestEngine t;
    auto& first = makeRoute(t.engine, kCurve);
    // Starts where the first route ends, so the second ride goes on without a jump.
    auto& second = makeRoute(t.engine, {Vec3(0, 1.5f, 8), Vec3(2, 2, 8), Vec3(3, 2, 6), Vec3(3, 0.5f, 4)});
    auto& rider = t.engine.createObject("Rider");
    auto& bezier = rider.addComponent<Bezier>();
    bezier.routs = {first.transform(), second.transform()};
    bezier.speedModifire = 3;  // the default takes over when it first runs
    t.frames(1);
    EXPECT_FLOAT_EQ(bezier.speedModifire, 0.5f);

    bezier.StartMoving();
    float worst = 0;
    int frames = 0;
    // The cap on frames makes a ride that never ends fail the count below instead of hanging the
    // test.
    while (bezier.Moving() && frames < 200) {
        t.frames(1);
        ++frames;
        // Asked again after the frame, because the end of a ride sets tParm back to 0 and the
        // rider would be compared with the start of the curve.
        if (bezier.Moving()) worst = std::max(worst, glm::distance(rider.transform().position(), Bezier::PointAt(kCurve, bezier.tParm)));
    }
    // tParm grows by 0.5 a second, so going from 0 to 1 takes 2 s. The one frame of slack is for
    // rounding in the summed steps.
    EXPECT_NEAR(frames, 120, 1) << "2 s at 60 frames a second";
    EXPECT_LT(worst, 1e-4f) << "on the curve all the way";
    // The last frame may run past the end by one frame's step.
    EXPECT_LT(glm::distance(rider.transform().position(), Bezier::PointAt(kCurve, 1 + 0.5f / 60)), 0.13f);
    EXPECT_EQ(bezier.routToGo, 1);
    EXPECT_EQ(bezier.tParm, 0);
    bezier.StartMoving();
    t.seconds(2.1f);
    EXPECT_LT(glm::distance(rider.transform().position(), Vec3(3, 0.5f, 4)), 0.13f);
    EXPECT_EQ(bezier.routToGo, 0) << "wraps after the last route";
}

TEST(RoutesTest, DraggingMovesThePlayerObjectAndLiftingSendsTheFollower) {
    testing_support::TestEngine t;
    auto& route = makeRoute(t.engine, kCurve);
    auto& cube = t.engine.createObject("Cube");
    cube.transform().setPosition({0, 1, 2});
    auto& rider = t.engine.createObject("Rider").addComponent<Bezier>();
    rider.routs = {route.transform()};
    auto& touch = t.engine.createObject("Touch").addComponent<TouchPhaseManager>();
    touch.CubePlayer = cube;
    touch.brize = rider;
    t.frames(1);
    auto& in = t.engine.input();
    in.pointerDown({500, 500});
    t.frames(1);
    // The path wanders, but only the sum counts: from (500, 500) to (450, 700) is (-50, 200)
    // pixels, or -0.5 in x and 2 in z. The height stays at 1.
    for (Vec2 p : {Vec2(540, 520), Vec2(600, 650), Vec2(450, 700)}) {
        in.pointerMove(p);
        t.frames(1);
    }
    EXPECT_LT(glm::distance(cube.transform().position(), Vec3(-0.5f, 1, 4)), 1e-4f) << "0.01 a pixel, screen y to depth";
    EXPECT_FALSE(rider.Moving());
    in.pointerUp({450, 700});
    t.frames(2);
    EXPECT_TRUE(rider.Moving());
}

TEST(RoutesTest, TheLauncherFliesExactlyAlongItsLine) {
    testing_support::TestEngine t;
    auto& ballObject = t.engine.createObject("Ball");
    ballObject.transform().setPosition({0, 0.5f, -2});
    auto& body = ballObject.addComponent<engine::Rigidbody>();
    ballObject.addComponent<engine::SphereCollider>().setRadius(0.1f);
    auto& target = t.engine.createObject("Target");
    target.transform().setPosition({2, 0.2f, 7});
    auto& line = t.engine.createObject("Line").addComponent<engine::LineRenderer>();
    auto& launcher = t.engine.createObject("Launcher").addComponent<BallLuncher>();
    launcher.ball = body;
    launcher.target = target.transform();
    launcher.lineRenderer = line;
    t.frames(2);
    EXPECT_FALSE(body.useGravity());
    ASSERT_EQ(line.positionCount(), 31);
    // The height of the arc grows with the distance, 4 units for every 15: here the points are
    // about 9.22 apart, which gives about 2.46.
    EXPECT_NEAR(launcher.h, glm::distance(Vec3(0, 0.5f, -2), Vec3(2, 0.2f, 7)) / 15 * 4, 1e-4);
    // A copy taken before the launch, as the flight has to be measured against the line the player
    // saw.
    const std::vector<Vec3> drawn = line.getPositions();
    const float time = launcher.CalculateLaunchData().timeToTarget;
    launcher.drawPath = false;  // the line stays as drawn from the spot

    t.engine.input().keyDown(engine::Key::Space);
    t.frames(1);
    t.engine.input().keyUp(engine::Key::Space);
    EXPECT_TRUE(body.useGravity());
    EXPECT_EQ(t.engine.system<engine::PhysicsWorld>().gravity(), Vec3(0, -18, 0));
    float worst = 0, nearest = 1e9f;
    // Cutting off the fraction and adding one covers the whole flight, with at most one frame past
    // its end.
    for (int i = 0; i < static_cast<int>(time * 60) + 1; ++i) {
        t.frames(1);
        worst = std::max(worst, distanceToLine(drawn, body.position()));
        nearest = std::min(nearest, glm::distance(body.position(), target.transform().position()));
    }
    EXPECT_LT(worst, 0.05f) << "off the drawn line";
    EXPECT_LT(nearest, 0.1f) << "the line ends on the target";
}

TEST(RoutesTest, ARouteWithFewerThanFourPointsIsRefusedNamingTheFile) {
    testing_support::TestEngine t(1, std::filesystem::path(LOBSHOT_SOURCE_DIR) / "tests/fixtures/shooting");
    // Counted before the attempt, so the check at the end can tell that a refused template leaves
    // none of its objects behind.
    const auto objects = t.engine.objects().size();
    try {
        t.engine.instantiate("templates/bad/route_with_three_points.json");
        ADD_FAILURE() << "loaded";
    } catch (const engine::ContentError& e) {
        EXPECT_EQ(e.file(), "templates/bad/route_with_three_points.json");
        EXPECT_NE(e.place().find("children[0](Route)"), std::string::npos) << e.what();
        EXPECT_NE(e.problem().find("four control points"), std::string::npos) << e.what();
    }
    // Runs a frame before counting, so that work put off to the next frame is done by then.
    t.frames(1);
    EXPECT_EQ(t.engine.objects().size(), objects);
}

// The drawn-route level as a player meets it: the straight way runs into the wall and the ball
// drops short; bent around the wall, the ride ends over the basket and the ball drops in.
TEST(RoutesTest, TheRouteLevelIsWonByBendingTheWayAroundTheWall) {
    for (const bool bend : {false, true}) {
        SCOPED_TRACE(bend ? "bent" : "straight");
        level_testing::Levels l(1, std::filesystem::path());
        l.loadLevel(39);
        l.t.seconds(1);
        auto& handle = l.level().transform().find("Route/Handle")->gameObject();
        const Vec3 at = handle.transform().position();
        const auto spot = host::RoutePlayer::handleSpot(l.t.engine, *Route::inst(), at, 0);
        ASSERT_TRUE(spot);
        EXPECT_GT(std::abs(spot->x), 1.5f) << "around the wall's side";
        // Kept to tell this ball from the next one. It is read through only while it is still the
        // current ball; after the last wait just the address is compared.
        auto* ball = l.balls().ball.get();
        auto& in = l.t.engine.input();
        Vec2 finger(540, 700);
        in.pointerDown(finger);
        l.t.frames(1);
        // Turns world units back into pixels, the reverse of 0.01 units a pixel: a spot 2 units to
        // the side takes 200 pixels. Without a bend the finger presses and lifts in place, which
        // still starts the ride.
        const Vec2 drag = bend ? Vec2(spot->x - at.x, spot->z - at.z) * 100.0f : Vec2(0, 0);
        // Spreads the drag over ten frames; the last step has the factor 1, so the finger ends
        // exactly on the spot.
        for (int i = 1; i <= 10; ++i) {
            in.pointerMove(finger + drag * (static_cast<float>(i) / 10));
            l.t.frames(1);
        }
        EXPECT_LT(glm::distance(handle.transform().position(), bend ? *spot : at), 1e-3f);
        in.pointerUp(finger + drag);
        l.t.frames(2);
        EXPECT_FALSE(ball->getComponent<RouteBall>()->isReady) << "the ride is the throw";
        // Long enough for the ride of 2 s and the drop into the basket after it.
        l.t.seconds(2.5f);
        EXPECT_EQ(l.game().CupsLeft(), bend ? 0 : 1);
        EXPECT_EQ(l.state(), bend ? State::Win : State::Playing);
        if (!bend) {
            EXPECT_LT(ball->transform().position().z, 4.5f) << "stopped at the wall";
            l.t.seconds(1.5f);
            EXPECT_NE(l.balls().ball.get(), ball) << "the next ball came";
            EXPECT_TRUE(l.balls().ball->getComponent<RouteBall>()->isReady);
        }
    }
}
