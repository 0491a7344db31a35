/*
 * Builds small interface trees in code and checks which element a screen point lands on, what a
 * press there clicks and how canvas groups fade an image. The picking tests put their questions to
 * the engine's UiSystem through pick, press and drawList. They then change one field or component
 * and ask again on the same tree, so a later answer shows that the change was noticed.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/ui/UiFixture.h"

using engine::Vec2;

namespace {
struct UiPickTest : ui_test::UiFixture, ::testing::Test {
    // t belongs to the fixture base, which is constructed before this member, so the reference can
    // be taken here.
    engine::UiSystem& ui = t.engine.system<engine::UiSystem>();
    // box returns the RectTransform, so the image goes on its game object. Directly under a
    // canvas, the defaults cover x 440 to 640 and y 860 to 1060.
    engine::Image& image(engine::Component& parent, const std::string& name, Vec2 pos = {0, 0}, Vec2 size = {200, 200}) {
        return box(parent, name, pos, size).gameObject().addComponent<engine::Image>();
    }
    const Vec2 centre{540, 960};
};
}  // namespace

TEST_F(UiPickTest, LaterSiblingsAndChildrenAreInFront) {
    auto& c = canvas();
    auto& back = image(c, "Back");
    auto& child = image(back, "BackChild", {0, 0}, {50, 50});
    EXPECT_EQ(ui.pick(centre), &child);
    // Front covers x 520 to 720 (540 + 80 - 100 to 540 + 80 + 100), so the centre lies in all
    // three elements. The later sibling wins even over the earlier one's child.
    auto& front = image(c, "Front", {80, 0});
    EXPECT_EQ(ui.pick(centre), &front);
    EXPECT_EQ(ui.pick({440 + 1, 960}), &back);  // outside Front, inside Back
    EXPECT_EQ(ui.pick({10, 10}), nullptr);
    front.raycastTarget = false;
    EXPECT_EQ(ui.pick(centre), &child);
    child.gameObject().setActive(false);
    EXPECT_EQ(ui.pick(centre), &back);
}

TEST_F(UiPickTest, HigherSortingOrderCanvasIsInFrontWhateverTheOrderMade) {
    auto& top = canvas("Top", 5);
    auto& bottom = canvas("Bottom", 0);
    auto& a = image(top, "A");
    image(bottom, "B");
    EXPECT_EQ(ui.pick(centre), &a);
    // The list runs from back to front, so B comes first although its canvas was made second.
    auto list = ui.drawList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->gameObject().name(), "B");
    EXPECT_EQ(list[1]->gameObject().name(), "A");
}

TEST_F(UiPickTest, GroupThatDoesNotBlockRaycastsLetsPressesThrough) {
    auto& c = canvas();
    // No Image is added to this object: the button can be picked without one.
    auto& button = box(c, "Button", {0, 0}, {200, 100}).gameObject().addComponent<engine::Button>();
    int clicks = 0;
    button.onClick.addListener([&] { ++clicks; });
    auto& overlay = image(c, "Overlay", {0, 0}, {1080, 1920});
    auto& group = overlay.gameObject().addComponent<engine::CanvasGroup>();
    EXPECT_EQ(ui.press(centre), &overlay);
    EXPECT_EQ(clicks, 0);
    group.blocksRaycasts = false;
    EXPECT_EQ(ui.press(centre), &button);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiPickTest, PressOnALabelClicksTheButtonAboveIt) {
    auto& c = canvas();
    auto& r = box(c, "Button", {0, 0}, {200, 100});
    auto& button = r.gameObject().addComponent<engine::Button>();
    r.gameObject().addComponent<engine::Image>();
    // The label is a child covering the whole button, so it is frontmost at the centre; the press
    // is passed up to the button.
    auto& label = box(r, "Label", {0, 0}, {200, 100}).gameObject().addComponent<engine::Text>();
    label.text = "OK";
    int clicks = 0;
    button.onClick.addListener([&] { ++clicks; });
    EXPECT_EQ(ui.press(centre), &button);
    EXPECT_EQ(clicks, 1);
    // A canvas group that stops interaction still takes the press but does not click.
    c.gameObject().addComponent<engine::CanvasGroup>().interactable = false;
    EXPECT_EQ(ui.press(centre), &button);
    EXPECT_EQ(clicks, 1);
    // The group sits on the canvas, so the tint shows that the button takes its state from an
    // ancestor.
    EXPECT_EQ(button.tint(), button.disabledColor);
}

TEST(CanvasGroupTest, AlphaMultipliesDownTheHierarchy) {
    ui_test::UiFixture f;
    auto& c = f.canvas();
    auto& outer = f.box(c, "Outer", {0, 0}, {10, 10});
    auto& inner = f.box(outer, "Inner", {0, 0}, {10, 10});
    auto& img = inner.gameObject().addComponent<engine::Image>();
    img.color.a = 0.8f;
    outer.gameObject().addComponent<engine::CanvasGroup>().alpha = 0.5f;
    auto& innerGroup = inner.gameObject().addComponent<engine::CanvasGroup>();
    innerGroup.alpha = 0.5f;
    // The image's own alpha times both groups: 0.8 * 0.5 * 0.5 = 0.2.
    EXPECT_NEAR(img.drawColor().a, 0.2f, 1e-6f);
    // This drops only the outer group; the inner one still counts, giving 0.8 * 0.5 = 0.4.
    innerGroup.ignoreParentGroups = true;
    EXPECT_NEAR(img.drawColor().a, 0.4f, 1e-6f);
}

TEST_F(UiPickTest, PartsAddedOrDestroyedLaterAreSeen) {
    auto& c = canvas();
    auto& r = box(c, "Element", {0, 0}, {200, 200});
    // A bare rectangle is not a target, even with the point inside it.
    EXPECT_EQ(ui.pick(centre), nullptr);
    auto& img = r.gameObject().addComponent<engine::Image>();
    EXPECT_EQ(ui.pick(centre), &img);
    auto& button = r.gameObject().addComponent<engine::Button>();
    EXPECT_EQ(ui.pick(centre), &button);
    t.engine.destroy(button);
    // Destruction is deferred, so a frame has to run before the next question.
    t.frames(1);
    EXPECT_EQ(ui.pick(centre), &img);
    t.engine.destroy(img);
    t.frames(1);
    EXPECT_EQ(ui.pick(centre), nullptr);
    EXPECT_TRUE(ui.drawList().empty());
}
