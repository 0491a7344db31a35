#include <gtest/gtest.h>

#include "engine/input/PointerRouter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "tests/support/TestEngine.h"

using namespace engine;

namespace {

struct PointerLog : Component {
    std::vector<std::string> events;
    void note(const char* what, const PointerEvent& e) {
        events.push_back(std::string(what) + (e.target == &gameObject() ? "" : "(other target)"));
    }
    void onPointerDown(const PointerEvent& e) override { note("down", e); }
    void onPointerDrag(const PointerEvent& e) override { note("drag", e); }
    void onPointerUp(const PointerEvent& e) override { note("up", e); }
    void onPointerClick(const PointerEvent& e) override { note("click", e); }
};

using Events = std::vector<std::string>;

// A camera looking at a crate in the middle of the screen, and a button over the left half of
// the screen's lower part, in front of the crate's left edge.
struct PointerRouting : ::testing::Test {
    testing_support::TestEngine t;
    PointerLog* crate = nullptr;
    PointerLog* button = nullptr;
    void SetUp() override {
        auto& cam = t.engine.createObject("Camera");
        cam.setTag("MainCamera");
        cam.transform().setPosition({0, 0, -10});
        cam.addComponent<Camera>();
        auto& box = t.engine.createObject("Crate");
        box.addComponent<BoxCollider>().setSize({2, 2, 2});
        crate = &box.addComponent<PointerLog>();
        auto& ui = t.engine.createObject("Button");
        button = &ui.addComponent<PointerLog>();
        t.engine.system<PointerRouter>().addUiHitTester([this](Vec2 p) -> Component* { return p.x < 540 && p.y < 960 ? button : nullptr; });
    }
    void press(Vec2 at) {
        t.engine.input().pointerDown(at);
        t.frames(1);
    }
    void move(Vec2 to) {
        t.engine.input().pointerMove(to);
        t.frames(1);
    }
    void release(Vec2 at) {
        t.engine.input().pointerUp(at);
        t.frames(1);
    }
};

TEST_F(PointerRouting, PressOnAButtonDoesNotReachTheWorldBehindIt) {
    const Vec2 overBoth(530, 950);  // the crate spans the middle of the screen
    ASSERT_NE(t.engine.system<PointerRouter>().pick(Vec2(545, 965)), nullptr);
    press(overBoth);
    release(overBoth);
    EXPECT_EQ(button->events, (Events{"down", "up", "click"}));
    EXPECT_TRUE(crate->events.empty());
}

TEST_F(PointerRouting, PressOnAWorldObjectReachesItsComponents) {
    const Vec2 onCrate(600, 1000);
    press(onCrate);
    move({620, 1010});
    move({700, 1200});  // off the crate: the press stays with it
    t.frames(1);        // held still: no drag
    release({700, 1200});
    EXPECT_EQ(crate->events, (Events{"down", "drag", "drag", "up"})) << "no click: released elsewhere";
    EXPECT_TRUE(button->events.empty());
}

TEST_F(PointerRouting, AWorldObjectWithOnlyATriggerIsPressedToo) {
    // As the winged ball is: it flies through the court and must not knock anything.
    t.engine.find("Crate")->getComponent<BoxCollider>()->setTrigger(true);
    press({600, 1000});
    release({600, 1000});
    EXPECT_EQ(crate->events, (Events{"down", "up", "click"}));
}

TEST_F(PointerRouting, ReleaseOffTheButtonIsNoClickAndEmptySpaceTakesNothing) {
    press({100, 100});
    move({900, 1800});
    release({900, 1800});
    EXPECT_EQ(button->events, (Events{"down", "drag", "up"}));
    press({900, 1800});
    release({900, 1800});
    EXPECT_EQ(button->events.size(), 3u);
    EXPECT_TRUE(crate->events.empty());
}

TEST_F(PointerRouting, DestroyedTargetIsDroppedQuietly) {
    press({600, 1000});
    t.engine.destroy(crate->gameObject());
    t.frames(1);
    release({600, 1000});
    EXPECT_EQ(t.errors(), 0) << t.logText();
    EXPECT_EQ(t.engine.system<PointerRouter>().pressed(), nullptr);
}

}  // namespace
