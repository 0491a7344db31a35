#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/shooting/DottedLine.h"
#include "tests/support/TestEngine.h"

// The top bar makes way while the aimed arc runs behind it, and only then.
TEST(TopBarTest, TheTopBarFadesWhileTheArcRunsBehindIt) {
    testing_support::TestEngine t;
    t.engine.scenes().loadScene("Game");
    t.seconds(1);
    auto& dot = *DottedLine::inst()->createdDots.at(12);
    auto* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    for (const char* part : {"UI/PlayScreen/LevelProgressBar", "UI/PlayScreen/CoinCounter"}) {
        SCOPED_TRACE(part);
        auto* bar = t.engine.find(part);
        ASSERT_NE(bar, nullptr);
        const auto centre = bar->getComponent<engine::RectTransform>()->screenRect().center();
        // An arc's top, high over the far end of the court, right behind the element.
        const engine::Vec3 behind = camera->screenToWorldPoint({centre.x, centre.y, 12});
        dot.setActive(true);
        dot.transform().setPosition(behind);
        t.frames(1);
        EXPECT_LT(engine::CanvasGroup::alphaFor(*bar), 0.5f);
        dot.transform().setPosition(camera->screenToWorldPoint({540, 900, 12}));
        t.frames(1);
        EXPECT_EQ(engine::CanvasGroup::alphaFor(*bar), 1) << "the arc lower down";
        dot.setActive(false);
    }
}
