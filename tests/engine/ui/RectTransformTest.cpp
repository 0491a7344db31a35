#include <gtest/gtest.h>

#include "engine/tween/Tween.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/ParamName.h"

using engine::Rect;
using engine::Vec2;
using engine::Vec3;

namespace {
struct Layout {
    const char* what;
    Vec2 screen, anchorMin, anchorMax, pivot, pos, size;
    Rect expected;  // screen pixels
    engine::Canvas::ScreenMatchMode mode = engine::Canvas::ScreenMatchMode::Expand;
};

class RectTransformLayout : public ::testing::TestWithParam<Layout> {};

void expectRect(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.min.x, want.min.x, 1e-2f);
    EXPECT_NEAR(got.min.y, want.min.y, 1e-2f);
    EXPECT_NEAR(got.size.x, want.size.x, 1e-2f);
    EXPECT_NEAR(got.size.y, want.size.y, 1e-2f);
}
}  // namespace

TEST_P(RectTransformLayout, ScreenRect) {
    const auto& c = GetParam();
    ui_test::UiFixture f;
    f.t.engine.setScreenSize(int(c.screen.x), int(c.screen.y));
    auto& canvas = f.canvas();
    canvas.screenMatchMode = c.mode;
    auto& r = f.element(canvas, "E", c.anchorMin, c.anchorMax, c.pivot, c.pos, c.size);
    SCOPED_TRACE(c.what);
    expectRect(r.screenRect(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    RectAnchors, RectTransformLayout,
    ::testing::Values(
        Layout{"centred", {1080, 1920}, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 200}, {{490, 860}, {100, 200}}},
        Layout{"stretched with margins", {1080, 1920}, {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -40}, {{10, 20}, {1060, 1880}}},
        Layout{"top-right corner", {1080, 1920}, {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {{970, 1860}, {100, 50}}},
        Layout{"bottom-left corner", {1080, 1920}, {0, 0}, {0, 0}, {0, 0}, {5, 5}, {10, 10}, {{5, 5}, {10, 10}}},
        Layout{"stretched across the top", {1080, 1920}, {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 300}, {{0, 1620}, {1080, 300}}},
        Layout{"half-size screen scales by half",
               {540, 960},
               {.5f, .5f},
               {.5f, .5f},
               {.5f, .5f},
               {100, 0},
               {100, 200},
               {{295, 430}, {50, 100}}},
        // A taller screen, matching: the scale blends 1 (width) and 1.25 (height); the canvas grows taller.
        Layout{"taller screen keeps a top anchor",
               {1080, 2400},
               {.5f, 1},
               {.5f, 1},
               {.5f, 1},
               {0, 0},
               {100, 100},
               {{540 - 55.9017f, 2400 - 111.8034f}, {111.8034f, 111.8034f}},
               engine::Canvas::ScreenMatchMode::MatchWidthOrHeight},
        // Expanding, the width fits at scale 1 and the spare height goes to the canvas.
        Layout{"taller screen expanded keeps a top anchor",
               {1080, 2400},
               {.5f, 1},
               {.5f, 1},
               {.5f, 1},
               {0, 0},
               {100, 100},
               {{490, 2300}, {100, 100}}}),
    [](const auto& info) { return testing_support::paramName(info.param.what); });

TEST(RectTransformTest, NestedAnchorsFollowTheParentRectAndPivot) {
    ui_test::UiFixture f;
    auto& canvas = f.canvas();
    auto& parent = f.element(canvas, "P", {.5f, .5f}, {.5f, .5f}, {0, 0}, {0, 0}, {200, 200});  // lower-left at centre
    auto& child = f.element(parent, "C", {0, 0}, {.5f, 1}, {0, 0}, {0, 0}, {0, 0});
    expectRect(child.screenRect(), {{540, 960}, {100, 200}});
    parent.setPivot({1, 1});  // the parent now hangs below-left of the centre; the child goes with it
    expectRect(child.screenRect(), {{340, 760}, {100, 200}});
}

TEST(RectTransformTest, TransformScaleAndRotationShapeTheScreenRect) {
    ui_test::UiFixture f;
    auto& canvas = f.canvas();
    auto& r = f.box(canvas, "B", {0, 0}, {100, 50});
    r.transform().setLocalScale(Vec3(2));
    expectRect(r.screenRect(), {{440, 910}, {200, 100}});
    r.transform().setLocalScale(Vec3(1));
    r.transform().setLocalEulerAngles(Vec3(0, 0, 90));
    expectRect(r.screenRect(), {{515, 910}, {50, 100}});
    EXPECT_TRUE(r.containsScreenPoint({540, 1005}));
    EXPECT_FALSE(r.containsScreenPoint({585, 960}));
}

TEST(RectTransformTest, MovingTheTransformMovesTheAnchoredPositionAndBack) {
    ui_test::UiFixture f;
    auto& canvas = f.canvas();
    auto& r = f.element(canvas, "B", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 50});
    EXPECT_EQ(r.transform().position(), Vec3(10, 20, 0));  // world positions under a canvas are pixels
    engine::Tween::move(r.transform(), Vec3(300, 400, 0), 0.5f);
    f.t.seconds(0.5f);
    f.t.frames(1);
    EXPECT_NEAR(r.anchoredPosition.x, 300, 1e-3f);
    EXPECT_NEAR(r.anchoredPosition.y, 400, 1e-3f);
    r.setAnchoredPosition({5, 6});
    EXPECT_EQ(r.transform().position(), Vec3(5, 6, 0));
    engine::Tween::anchorPos(r, {105, 6}, 1).setEase(engine::Ease::Linear);
    f.t.frames(30);
    EXPECT_NEAR(r.transform().position().x, 55, 1e-3f);
}

// Each frame lays out again what changed since the last, and only that: the children of a resized
// element, one resized while out of play once it is back, and one moved by its transform.
TEST(RectTransformTest, AFrameLaysOutWhatChangedSinceTheLast) {
    ui_test::UiFixture f;
    auto& canvas = f.canvas();
    auto& panel = f.box(canvas, "Panel", {0, 0}, {200, 200});
    // Both pinned to the panel's top-right corner, read through their transforms (no sync).
    auto& corner = f.element(panel, "Corner", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {10, 10});
    auto& hidden = f.element(panel, "Hidden", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {10, 10});
    auto& loose = f.box(canvas, "Loose", {0, 0}, {10, 10});
    hidden.gameObject().setActive(false);
    f.t.frames(1);
    const auto at = [](engine::RectTransform& r) { return Vec2(r.transform().position()); };
    EXPECT_EQ(at(corner), Vec2(640, 1060));

    panel.setSizeDelta({400, 300});
    loose.transform().setLocalPosition(Vec3(30, 40, 0));
    f.t.frames(1);
    EXPECT_EQ(at(corner), Vec2(740, 1110));
    EXPECT_EQ(loose.anchoredPosition, Vec2(30, 40));
    EXPECT_EQ(at(hidden), Vec2(640, 1060));  // waits out of play

    hidden.gameObject().setActive(true);
    f.t.frames(1);
    EXPECT_EQ(at(hidden), Vec2(740, 1110));
    // A direct write to a layout field is no change the frame sees: the setters are the way.
    loose.anchoredPosition = {1, 2};
    f.t.frames(1);
    EXPECT_EQ(at(loose), Vec2(570, 1000));
}

TEST(RectTransformTest, ReparentingKeepsTheScreenPlace) {
    ui_test::UiFixture f;
    auto& canvas = f.canvas();
    auto& panel = f.element(canvas, "Panel", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {300, 300});
    auto& r = f.box(canvas, "B", {0, 0}, {10, 10});
    r.transform().setParent(&panel.transform(), true);
    f.t.frames(1);
    expectRect(r.screenRect(), {{535, 955}, {10, 10}});
    EXPECT_NEAR(r.anchoredPosition.x, 540 - 930, 1e-3f);  // from the panel's centre (930, 1770)
    EXPECT_NEAR(r.anchoredPosition.y, 960 - 1770, 1e-3f);
}

TEST(CanvasTest, ScaleFactorMatchesWidthAndHeightInLogSpace) {
    struct Case {
        Vec2 screen;
        float match, expected;
    };
    for (const Case& c : {Case{{1080, 1920}, .5f, 1}, Case{{540, 960}, .5f, .5f}, Case{{1080, 2400}, .5f, 1.118034f},
                          Case{{1080, 2400}, 0, 1}, Case{{1080, 2400}, 1, 1.25f}, Case{{2160, 1920}, .5f, 1.414214f}})
        EXPECT_NEAR(engine::Canvas::scaleFor(c.screen, {1080, 1920}, c.match), c.expected, 1e-4f);
}

// Expand keeps the whole 1080 x 1920 layout on the screen whatever its shape, with the spare room
// along the longer side: nothing of it is cut off on a wide window or a tall phone.
TEST(CanvasTest, ExpandFitsTheWholeLayoutOnEveryScreenShape) {
    using Mode = engine::Canvas::ScreenMatchMode;
    struct Case {
        const char* shape;
        Vec2 screen;
        float expected;
    };
    for (const Case& c : {Case{"9:16", {1080, 1920}, 1}, Case{"9:16 small", {540, 960}, .5f}, Case{"9:19.5", {1080, 2340}, 1},
                          Case{"3:4", {1440, 1920}, 1}, Case{"1:1", {1920, 1920}, 1}, Case{"16:9", {3413, 1920}, 1}}) {
        const float s = engine::Canvas::scaleFor(c.screen, {1080, 1920}, Mode::Expand, 0.5f);
        EXPECT_NEAR(s, c.expected, 1e-4f) << c.shape;
        EXPECT_GE(c.screen.x / s, 1080 - 1e-2f) << c.shape;
        EXPECT_GE(c.screen.y / s, 1920 - 1e-2f) << c.shape;
    }
}

TEST(CanvasTest, ScreenAndCanvasConversionsFollowTheScreenSize) {
    ui_test::UiFixture f;
    f.t.engine.setScreenSize(540, 960);
    auto& ui = f.t.engine.system<engine::UiSystem>();
    EXPECT_EQ(ui.screenToCanvas({270, 480}), Vec2(540, 960));
    EXPECT_EQ(ui.canvasToScreen({1080, 1920}), Vec2(540, 960));
    auto& canvas = f.canvas();
    EXPECT_EQ(canvas.localRect(), (Rect{{-540, -960}, {1080, 1920}}));
    f.t.engine.setScreenSize(1080, 1920);  // a window resize re-places the canvas on the next frame
    f.t.frames(1);
    EXPECT_EQ(canvas.transform().position(), Vec3(540, 960, 0));
    EXPECT_EQ(canvas.transform().localScale(), Vec3(1));
}

// The canvas keeps its last scale: a change to any one thing it was worked out from shows at once.
TEST(CanvasTest, TheScaleFollowsEachThingItIsWorkedOutFrom) {
    using Mode = engine::Canvas::ScreenMatchMode;
    ui_test::UiFixture f;
    auto& canvas = f.canvas();
    auto expectFresh = [&](const char* after) {
        const Vec2 screen(float(f.t.engine.screenWidth()), float(f.t.engine.screenHeight()));
        EXPECT_EQ(canvas.scaleFactor(),
                  engine::Canvas::scaleFor(screen, canvas.referenceResolution, canvas.screenMatchMode, canvas.matchWidthOrHeight))
            << after;
    };
    f.t.engine.setScreenSize(1080, 2400);
    expectFresh("a new screen");
    canvas.screenMatchMode = Mode::MatchWidthOrHeight;
    expectFresh("a new mode");
    canvas.matchWidthOrHeight = 1;
    expectFresh("a new match");
    canvas.referenceResolution = {720, 1280};
    expectFresh("a new reference");
    f.t.engine.setScreenSize(1440, 1920);
    expectFresh("a second screen");
    EXPECT_NE(canvas.scaleFactor(), 1);
}

// An element remembers what its rectangle hangs on: a new parent, or a RectTransform added to or
// taken from the parent, must show in the next answer.
TEST(RectTransformTest, TheRectangleFollowsWhatItHangsOn) {
    ui_test::UiFixture f;
    auto& canvas = f.canvas();
    auto& wide = f.box(canvas, "Wide", {0, 0}, {400, 100});
    auto& tall = f.box(canvas, "Tall", {0, 0}, {100, 300});
    auto& fill = f.element(wide, "Fill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    EXPECT_EQ(fill.rect().size, Vec2(400, 100));
    fill.transform().setParent(&tall.transform(), false);
    EXPECT_EQ(fill.rect().size, Vec2(100, 300));

    auto& plain = f.t.engine.createObject("Plain", &canvas.transform());
    fill.transform().setParent(&plain.transform(), false);
    EXPECT_EQ(fill.rect().size, Vec2(0, 0));  // a parent without a rectangle gives none
    auto& given = plain.addComponent<engine::RectTransform>();
    given.setSizeDelta({50, 60});
    EXPECT_EQ(fill.rect().size, Vec2(50, 60));
    f.t.engine.destroy(given);
    f.t.frames(1);
    EXPECT_EQ(fill.rect().size, Vec2(0, 0));
}
