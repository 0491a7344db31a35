#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/render/ParticleSimulation.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "game/presentation/UI_ParticalSystem.h"
#include "tests/engine/ui/UiFixture.h"

using engine::ParticleSystem;
using engine::Vec2;

namespace {

// An interface effect inside a panel: a still particle system (no speed, no gravity) so that
// every quad sits where the test puts it.
struct UiParticles : ui_test::UiFixture {
    engine::Canvas& root = canvas();
    engine::RectTransform& panel = box(root, "Panel", {0, 0}, {600, 600});
    engine::RectTransform& fxElement = box(panel, "Fx", {0, 0}, {600, 600});
    ParticleSystem& ps = fxElement.gameObject().addComponent<ParticleSystem>();
    UI_ParticalSystem* ui = nullptr;

    explicit UiParticles(float rate = 0, float rotation = 0, float lifetime = 2) {
        ps.rateOverTime = rate;
        ps.startSpeed = 0;
        ps.startSize = 40;
        ps.startRotation = rotation;
        ps.startLifetime = lifetime;
        ps.duration = 100;
        ps.randomSeed = 5;
        ps.shape = ParticleSystem::Shape::Box;
        ps.boxSize = engine::Vec3(0);
    }
    UI_ParticalSystem& attach(const std::string& sprite = {}) {
        auto& u = fxElement.gameObject().addComponent<UI_ParticalSystem>();
        u.particleSprite = sprite;
        u.Initialize();
        ui = &u;
        return u;
    }
    const std::vector<engine::UIVertex>& quads() { return ui->mesh().vertices(); }
};

}  // namespace

TEST(UiParticlesTest, RunsInRealTimeWithOneQuadAParticleAndHidesTheWorldDrawing) {
    UiParticles f(50, 0, 1);
    auto& ui = f.attach("confetti");
    engine::Time::setTimeScale(0);  // the end screens run while the game is stopped
    f.t.seconds(0.5f);
    EXPECT_NEAR(f.ps.particleCount(), 25, 1);
    f.t.seconds(2.0f);
    EXPECT_NEAR(f.ps.particleCount(), 50, 1);  // one second of life at 50 a second
    EXPECT_EQ(ui.mesh().quadCount(), f.ps.particleCount());
    EXPECT_EQ(ui.mainTexture(), "confetti");
    const auto* renderer = f.fxElement.gameObject().getComponent<engine::ParticleSystemRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_FALSE(renderer->visible());
    // Taking the mesh leaves it clean until the system moves on.
    EXPECT_FALSE(ui.meshDirty());
}

TEST(UiParticlesTest, AFinishedBurstStaysFinishedUntilPlayedAgain) {
    UiParticles f(0, 0, 0.5f);
    f.ps.loop = false;
    f.ps.duration = 0.2f;
    f.ps.bursts = {{0, engine::FloatRange{12}, 1, 0.1f}};
    f.attach();
    f.t.frames(2);
    EXPECT_EQ(f.ps.particleCount(), 12);
    f.t.seconds(1);
    EXPECT_TRUE(f.ps.isStopped());
    EXPECT_EQ(f.ui->mesh().quadCount(), 0);
    f.t.seconds(1);
    EXPECT_EQ(f.ps.particleCount(), 0);
    f.ps.play(false);
    f.t.frames(2);
    EXPECT_EQ(f.ps.particleCount(), 12);
}

// A turned particle covers the same square with its corners moved round by one, so its picture
// shows turned; the texture rectangle comes from the sheet frame of the particle's age.
TEST(UiParticlesTest, QuadCornersAndTextureRectangles) {
    struct Case {
        const char* name;
        float rotation;
        std::string sprite;
        ParticleSystem::TextureSheet sheet;
        engine::Vec4 uv;  // uMin, vMin, uMax, vMax
    };
    const Case cases[] = {
        {"plain", 0, "confetti", {}, {0, 0, 1, 1}},
        {"turned", 90, "confetti", {}, {0, 0, 1, 1}},
        {"no picture", 0, "", {}, {0, 0, 0, 0}},
        {"whole sheet halfway", 0, "", {true, 4, 2, ParticleSystem::SheetAnimation::WholeSheet, 0, 1}, {0, 0.5f, 0.25f, 1}},
        {"single row halfway", 0, "sheet", {true, 4, 2, ParticleSystem::SheetAnimation::SingleRow, 1, 1}, {0.5f, 0.5f, 0.75f, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UiParticles f(0, c.rotation, 2);
        f.ps.textureSheetAnimation = c.sheet;
        f.attach(c.sprite);
        f.ps.emit(1);
        f.t.frames(61);  // just past halfway through the particle's two seconds
        const auto& v = f.quads();
        ASSERT_EQ(v.size(), 4u);
        std::vector<Vec2> corners;
        for (const auto& k : v) corners.emplace_back(k.position.x, k.position.y);
        const Vec2 square[4] = {{-20, -20}, {-20, 20}, {20, 20}, {20, -20}};
        const int shift = c.rotation == 90 ? 1 : 0;
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(corners[i].x, square[(i + shift) % 4].x, 1e-3f) << i;
            EXPECT_NEAR(corners[i].y, square[(i + shift) % 4].y, 1e-3f) << i;
        }
        EXPECT_FLOAT_EQ(v[0].uv0.x, c.uv.x);
        EXPECT_FLOAT_EQ(v[0].uv0.y, c.uv.y);
        EXPECT_FLOAT_EQ(v[2].uv0.x, c.uv.z);
        EXPECT_FLOAT_EQ(v[2].uv0.y, c.uv.w);
        EXPECT_FLOAT_EQ(v[1].uv0.x, c.uv.x);
        EXPECT_FLOAT_EQ(v[1].uv0.y, c.uv.w);
    }
}

TEST(UiParticlesTest, WithoutAParticleSystemItSwitchesItselfOffAndDrawsNothing) {
    ui_test::UiFixture f;
    auto& el = f.box(f.canvas(), "Fx", {0, 0}, {100, 100});
    auto& ui = el.gameObject().addComponent<UI_ParticalSystem>();
    EXPECT_FALSE(ui.enabled());
    EXPECT_FALSE(ui.Initialize());
    f.t.frames(3);
    EXPECT_EQ(ui.mesh().quadCount(), 0);
}

// Hidden interface does no work: neither the effect nor its mesh moves on while a player cannot
// see it (nor where nothing draws at all), and it carries on from there once shown again.
TEST(UiParticlesTest, HiddenOrParkedEffectsDoNoWork) {
    struct Case {
        const char* name;
        void (*hide)(UiParticles&);
        void (*show)(UiParticles&);
    };
    const Case cases[] = {
        {"panel switched off", [](UiParticles& f) { f.panel.gameObject().setActive(false); },
         [](UiParticles& f) { f.panel.gameObject().setActive(true); }},
        {"faded out", [](UiParticles& f) { f.panel.gameObject().addComponent<engine::CanvasGroup>().alpha = 0; },
         [](UiParticles& f) { f.panel.gameObject().getComponent<engine::CanvasGroup>()->alpha = 1; }},
        {"parked off screen",
         [](UiParticles& f) {
             f.panel.setAnchoredPosition({3000, 0});
         },
         [](UiParticles& f) {
             f.panel.setAnchoredPosition({0, 0});
         }},
        {"masked away",
         [](UiParticles& f) {
             auto& m = f.box(f.root, "Mask", {0, 2000}, {100, 100});
             m.gameObject().addComponent<engine::RectMask>();
             f.panel.transform().setParent(&m.transform(), false);
         },
         [](UiParticles& f) { f.panel.transform().setParent(&f.root.transform(), false); }},
        {"nothing draws (headless)", [](UiParticles& f) { f.t.engine.system<engine::ParticleSimulation>().setDrawn(false); },
         [](UiParticles& f) { f.t.engine.system<engine::ParticleSimulation>().setDrawn(true); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UiParticles f(30, 0, 1);
        f.attach("sparkle");
        f.t.seconds(0.5f);
        (void)f.ui->mesh();
        ASSERT_GT(f.ps.particleCount(), 5);
        c.hide(f);
        const int held = f.ps.particleCount();  // a switched-off system lets its particles go
        f.t.seconds(0.5f);
        EXPECT_FALSE(f.ui->meshDirty());
        if (f.ps.gameObject().activeInHierarchy()) {
            EXPECT_EQ(f.ps.particleCount(), held);
        }
        c.show(f);
        f.t.seconds(2.0f);
        EXPECT_NEAR(f.ps.particleCount(), 30, 1);
        EXPECT_EQ(f.ui->mesh().quadCount(), f.ps.particleCount());
    }
}
