#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/presentation/DoNotRotate.h"
#include "game/presentation/FingerTrail.h"
#include "game/presentation/Lifetime.h"
#include "game/presentation/MargenTo.h"
#include "game/presentation/RelativePositionX.h"
#include "game/presentation/Rotate2.h"
#include "game/presentation/RotateItem.h"
#include "game/presentation/SetActiveAfter.h"
#include "game/presentation/Trail.h"
#include "game/presentation/TrainingHandMovement.h"
#include "tests/engine/ui/UiFixture.h"

using engine::Vec2;
using engine::Vec3;

namespace {

struct Behaviours : ui_test::UiFixture {
    engine::Engine& e = t.engine;

    engine::Camera& camera(bool orthographic = false, float size = 5) {
        auto& eye = e.createObject("Camera");
        eye.setTag("MainCamera");
        auto& cam = eye.addComponent<engine::Camera>();
        cam.orthographic = orthographic;
        cam.orthographicSize = size;
        return cam;
    }
    // Signed angle about z in degrees, -180..180.
    static float zAngle(const engine::Transform& tr) {
        float z = tr.eulerAngles().z;
        while (z > 180) z -= 360;
        while (z < -180) z += 360;
        return z;
    }
};

}  // namespace

// The wiggle goes the short way to 300° (60° back) and is upright again after 6 s, for good.
TEST(SceneBehavioursTest, RotateItemIsBackUprightAfterSixSecondsAndStays) {
    Behaviours f;
    auto& item = f.box(f.canvas(), "Gift", {0, 0}, {100, 100});
    item.gameObject().addComponent<engine::Image>();
    auto& r = item.gameObject().addComponent<RotateItem>();
    f.t.seconds(3.0f);
    EXPECT_NEAR(Behaviours::zAngle(item.transform()), -60, 0.5f);
    EXPECT_TRUE(r.img);
    f.t.seconds(3.05f);
    EXPECT_NEAR(Behaviours::zAngle(item.transform()), 0, 0.01f);
    f.t.seconds(6);
    EXPECT_NEAR(Behaviours::zAngle(item.transform()), 0, 0.01f);
}

// Five dots held for ten frames while the pointer moves 10 px a frame: one more dot a frame
// until all five show, the last four frames behind; letting go hides them all.
TEST(SceneBehavioursTest, FingerTrailGrowsADotAFrameAndTheLastLagsFourFramesBehind) {
    Behaviours f;
    auto& root = f.canvas();
    auto& trailObj = f.e.createObject("Trail", &root.transform());
    auto& trail = trailObj.addComponent<FingerTrail>();
    for (int i = 0; i < 5; ++i) trail.sprites.emplace_back(&f.box(root, "Dot" + std::to_string(i), {0, 0}, {20, 20}).transform());
    f.t.frames(1);
    auto shown = [&] {
        int n = 0;
        for (auto& s : trail.sprites) n += s->gameObject().activeSelf();
        return n;
    };
    EXPECT_EQ(shown(), 0);
    auto& input = f.e.input();
    for (int frame = 1; frame <= 10; ++frame) {
        const Vec2 at(100.0f + 10.0f * frame, 500);
        frame == 1 ? input.pointerDown(at) : input.pointerMove(at);
        f.t.frames(1);
        EXPECT_EQ(shown(), std::min(frame, 5)) << frame;
        EXPECT_FLOAT_EQ(trail.sprites[0]->position().x, at.x) << frame;
    }
    EXPECT_FLOAT_EQ(trail.sprites[4]->position().x, 100.0f + 10.0f * 6);  // four frames behind the tenth
    input.pointerUp({200, 500});
    f.t.frames(1);
    EXPECT_EQ(shown(), 0);
    EXPECT_EQ(trail.index, 0);
}

TEST(SceneBehavioursTest, SetActiveAfterHidesItsObjectTwoSecondsAfterEachActivation) {
    Behaviours f;
    auto& g = f.e.createObject("Notice");
    auto& s = g.addComponent<Tolvan::ZovoDade::SetActiveAfter>();
    s.value = false;
    s.time = 2;
    g.setActive(false);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        g.setActive(true);
        f.t.seconds(1.9f);
        EXPECT_TRUE(g.activeSelf());
        f.t.seconds(0.15f);
        EXPECT_FALSE(g.activeSelf());
    }
}

// The screen's top-right corner lies at world x 3 (an orthographic camera 5.33 high on a
// 1080 x 1920 screen).
TEST(SceneBehavioursTest, RelativePositionXMeasuresFromTheScreenEdge) {
    struct Case {
        bool fromLeft;
        float shift, x;
    };
    for (const Case c : {Case{true, 1, -2}, Case{false, 1, 2}, Case{true, 0, -3}, Case{false, 0.5f, 2.5f}}) {
        SCOPED_TRACE(std::to_string(c.fromLeft) + " " + std::to_string(c.shift));
        Behaviours f;
        f.camera(true, 3.0f / (1080.0f / 1920.0f));
        auto& g = f.e.createObject("Wall");
        g.transform().setLocalPosition({7, 1, 4});
        g.setActive(false);
        auto& p = g.addComponent<RelativePositionX>();
        p.fromLeft = c.fromLeft;
        p.shift = c.shift;
        g.setActive(true);
        EXPECT_NEAR(g.transform().localPosition().x, c.x, 1e-4f);
        EXPECT_FLOAT_EQ(g.transform().localPosition().y, 1);
        EXPECT_FLOAT_EQ(g.transform().localPosition().z, 4);
        EXPECT_NE(f.t.logText().find("screenBounds x 3"), std::string::npos) << f.t.logText();
    }
}

// The other small behaviours, each over a stretch of simulated time.
TEST(SceneBehavioursTest, SpinningHoldingPlacingExpiringAndTheTutorialHand) {
    Behaviours f;
    auto& cam = f.camera();
    // Rotate2 turns 100° a second about the vertical from where it starts.
    auto& spinner = f.e.createObject("Prize");
    spinner.transform().setEulerAngles({0, 10, 0});
    spinner.addComponent<Rotate2>();
    // DoNotRotate keeps a key level on a turning basket.
    auto& basket = f.e.createObject("Basket");
    auto& key = f.e.createObject("Key", &basket.transform());
    key.addComponent<DoNotRotate>();
    // MargenTo places at an offset from its target when made.
    auto& anchor = f.e.createObject("Anchor");
    anchor.transform().setPosition({1, 2, 3});
    auto& placed = f.e.createObject("Placed");
    placed.setActive(false);
    placed.addComponent<MargenTo>().Target = &anchor;
    auto& m = *placed.getComponent<MargenTo>();
    m.FromLeft_Right = 0.5f, m.FromUp_Down = -1, m.FromFront_Back = 2;
    placed.setActive(true);
    EXPECT_EQ(placed.transform().position(), Vec3(1.5f, 1, 5));
    // Lifetime removes its object.
    auto& spark = f.e.createObject("Spark");
    spark.addComponent<Lifetime>().lifetime = 0.5f;
    engine::Ref<engine::GameObject> sparkRef(&spark);
    // The tutorial hand slides from one marker to the other in 4 s and starts over.
    auto& root = f.canvas();
    auto& from = f.box(root, "From", {0, -300}, {10, 10});
    auto& to = f.box(root, "To", {0, 300}, {10, 10});
    auto& caption = f.box(root, "Caption", {0, 600}, {400, 100}).gameObject().addComponent<engine::Text>();
    auto& hand = f.box(root, "Hand", {0, 0}, {100, 100});
    auto& move = hand.gameObject().addComponent<TrainingHandMovement>();
    move.OriginalPosition = &from.transform();
    move.TargetPosition = &to.transform();
    move.ToturialText = &caption;
    // The world trail shows its renderer under a pressed finger, 3 units in front of the camera.
    auto& streak = f.e.createObject("FingerStreak");
    auto& renderer = f.e.createObject("Renderer", &streak.transform());
    auto& trail = streak.addComponent<Tolvan::ZovoDade::Trail>();
    EXPECT_TRUE(trail.cam);
    EXPECT_EQ(trail.trail.get(), &renderer);

    f.t.frames(1);
    const float fromY = from.transform().position().y, toY = to.transform().position().y;
    f.e.input().pointerDown({300, 700});
    f.t.frames(1);
    EXPECT_TRUE(renderer.activeSelf());
    EXPECT_TRUE(trail.isMoving);
    EXPECT_NEAR(glm::length(streak.transform().position() - cam.transform().position()), 3, 0.5f);
    EXPECT_NEAR(cam.worldToScreenPoint(streak.transform().position()).x, 300, 0.5f);
    f.e.input().pointerUp({300, 700});
    f.t.seconds(2.0f - 2.0f / 60);
    EXPECT_FALSE(renderer.activeSelf());
    EXPECT_FALSE(trail.isMoving);

    const float before = spinner.transform().eulerAngles().y;
    EXPECT_GT(before, 10 + 100);  // two seconds in, from where it stood
    basket.transform().setEulerAngles({0, 0, 45});
    f.t.frames(3);
    EXPECT_NEAR(spinner.transform().eulerAngles().y - before, 3 * 100.0f / 60, 0.01f);
    EXPECT_LT(glm::length(key.transform().eulerAngles()), 1e-3f);
    EXPECT_FALSE(sparkRef);
    EXPECT_EQ(caption.text, "Swipe to shoot ball in basket");
    EXPECT_NEAR(hand.transform().position().y, (fromY + toY) / 2, 15);  // halfway after 2 s
    f.t.seconds(2.1f);
    EXPECT_LT(hand.transform().position().y, fromY + (toY - fromY) * 0.1f);  // back and sliding again
}
