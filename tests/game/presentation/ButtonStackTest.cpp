/*
 * Checks that a button stack keeps its visible items in a centred column without gaps for hidden
 * ones. One stack goes through a chain of changes, and after each change one or two frames run
 * before the whole column is measured on screen. The changes add up, so each check also covers
 * those made before it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/presentation/ButtonStack.h"
#include "tests/engine/ui/UiFixture.h"

using engine::Vec2;
using engine::Vec3;

// A stack is laid out again only when something it depends on changed: every such change must
// still show in the next frame's column.
TEST(ButtonStackTest, TheColumnFollowsEveryChangeOfWhatItLaysOut) {
    ui_test::UiFixture f;
    auto& canvas = f.canvas();
    auto& panel = f.box(canvas, "Panel", {0, 0}, {400, 600});
    // Hung from the panel's top edge, so a taller panel moves it.
    auto& column = f.element(panel, "Column", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {300, 500});
    auto& stack = column.gameObject().addComponent<ButtonStack>();
    std::vector<engine::RectTransform*> items;
    for (const char* name : {"A", "B", "C"}) {
        items.push_back(&f.box(column, name, {0, 0}, {200, 80}));
        stack.items.emplace_back(*items.back());
    }
    stack.spacing = 20;
    const auto expectColumn = [&](const char* after) {
        SCOPED_TRACE(after);
        // Read afresh on each call, since growing the panel moves the column itself.
        const engine::Rect box = column.screenRect();
        float top = box.max().y;
        for (auto* item : items) {
            if (!item->gameObject().activeInHierarchy()) continue;
            const engine::Rect r = item->screenRect();
            EXPECT_NEAR(r.max().y, top, 1e-3f) << item->gameObject().name();
            EXPECT_NEAR(r.center().x, box.center().x, 1e-3f) << item->gameObject().name();
            // Screen y grows upwards, so the next top lies below this item. With items 80 high and
            // spacing 20, the tops are 0, 100 and 200 below the column's top. With B hidden and A
            // grown to 140, C's top is 160 below it.
            top = r.min.y - stack.spacing;
        }
    };
    f.t.frames(1);
    expectColumn("the first frame");
    f.t.frames(2);
    expectColumn("frames with nothing changed");

    items[1]->gameObject().setActive(false);
    f.t.frames(1);
    expectColumn("an item hidden");
    items[0]->setSizeDelta({200, 140});
    f.t.frames(1);
    expectColumn("an item grown");
    items[2]->transform().setPosition(Vec3(10, 10, 0));
    f.t.frames(1);
    expectColumn("an item moved away");
    panel.setSizeDelta({400, 900});
    f.t.frames(1);
    expectColumn("the panel grown");
    stack.spacing = 45;
    f.t.frames(1);
    expectColumn("the spacing changed");
    items[1]->gameObject().setActive(true);
    f.t.frames(1);
    expectColumn("the item shown again");
}
