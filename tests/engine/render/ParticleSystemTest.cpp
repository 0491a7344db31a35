/*
 * Runs particle systems through emission, ageing, stopping and seeding, either by letting engine
 * frames advance them or by calling simulate() directly. The helper gives its systems a lifetime
 * of one second, so a rate per second is also the steady number of live particles. Counts that
 * depend on a rate allow a difference of one, since a birth or death can fall either side of a
 * frame. The engine's particle simulation hands out seeds and decides whether particles are made
 * at all, which the last test relies on.
 */
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/render/ParticleSimulation.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "tests/support/TestEngine.h"

using engine::ParticleSystem;
using engine::Vec3;
using testing_support::TestEngine;

namespace {
const std::filesystem::path kFixtures = std::filesystem::path(LOBSHOT_SOURCE_DIR) / "tests/fixtures/render";

// A rate of 0 leaves emission to emit() or bursts, which makes counts exact. The fields are set
// after the component is added but before a frame runs.
ParticleSystem& makeSystem(TestEngine& t, float rate, bool loop = true) {
    auto& g = t.engine.createObject("Fx");
    auto& ps = g.addComponent<ParticleSystem>();
    ps.rateOverTime = rate;
    ps.loop = loop;
    ps.startLifetime = 1;
    ps.randomSeed = 3;
    return ps;
}
}  // namespace

TEST(ParticleSystemTest, BurstFromContentPlaysOnAwakeAndTheSystemStopsWhenTheLastParticleDies) {
    TestEngine t(1, kFixtures);
    auto& fx = t.engine.instantiate("templates/sparks.json");
    auto& ps = *fx.getComponent<ParticleSystem>();
    t.frames(1);
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_EQ(ps.particleCount(), 12);
    for (const auto& p : ps.particles()) {
        EXPECT_GE(p.startLifetime, 0.4f);
        EXPECT_LE(p.startLifetime, 0.6f);
        EXPECT_GE(p.color.g, 0.5f - 1e-4f);  // between yellow and orange
    }
    // Longer than the longest lifetime of 0.6 s, so the whole burst has died.
    t.seconds(0.7f);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_TRUE(ps.isStopped());
    EXPECT_NE(fx.getComponent<engine::ParticleSystemRenderer>()->sharedMaterial(), nullptr);
}

TEST(ParticleSystemTest, RateEmitsInScaledTimeAndLifetimeBoundsTheCount) {
    TestEngine t;
    auto& ps = makeSystem(t, 20);
    t.seconds(0.5f);
    EXPECT_NEAR(ps.particleCount(), 10, 1);
    // About 50 particles have been born after 2.5 s, but those older than a second are gone.
    t.seconds(2.0f);
    EXPECT_NEAR(ps.particleCount(), 20, 1);  // one second of life at 20 a second
    engine::Time::setTimeScale(0);
    const int frozen = ps.particleCount();
    // At scale zero nothing is born and nothing ages, so the count cannot move.
    t.seconds(1.0f);
    EXPECT_EQ(ps.particleCount(), frozen);
    ps.useUnscaledTime = true;
    // Two unscaled seconds outlast every particle from before the freeze, so a count near 20 shows
    // that both births and deaths resumed.
    t.seconds(2.0f);
    EXPECT_NEAR(ps.particleCount(), 20, 1);
}

TEST(ParticleSystemTest, StopLetsParticlesFadeClearAndDeactivationRemoveThem) {
    TestEngine t;
    auto& ps = makeSystem(t, 30);
    t.seconds(0.5f);
    const int before = ps.particleCount();
    ps.stop();
    EXPECT_FALSE(ps.isEmitting());
    t.frames(1);
    EXPECT_LE(ps.particleCount(), before);
    EXPECT_GT(ps.particleCount(), 0);
    // Longer than the lifetime of 1 s, so even a particle born just before stop() is gone, and
    // only then does the system count as stopped.
    t.seconds(1.1f);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_TRUE(ps.isStopped());

    ps.play();
    t.seconds(0.3f);
    EXPECT_GT(ps.particleCount(), 0);
    ps.gameObject().setActive(false);
    // No frame has run since the object went inactive: the particles are removed at once.
    EXPECT_EQ(ps.particleCount(), 0);
    ps.gameObject().setActive(true);  // plays on awake again
    t.seconds(0.3f);
    EXPECT_GT(ps.particleCount(), 0);
}

TEST(ParticleSystemTest, MaxParticlesCapsAndEmitAddsAtOnce) {
    TestEngine t;
    auto& ps = makeSystem(t, 0);
    ps.maxParticles = 5;
    ps.emit(8);
    EXPECT_EQ(ps.particleCount(), 5);
    ps.clear();
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST(ParticleSystemTest, SimulateAdvancesByHandAndPauses) {
    TestEngine t;
    auto& ps = makeSystem(t, 10);
    ps.simulate(0.5f, false, true);
    // simulate() leaves the system paused, which is why the frames below do not advance it.
    EXPECT_TRUE(ps.isPaused());
    EXPECT_FALSE(ps.isPlaying());
    const int n = ps.particleCount();
    EXPECT_NEAR(n, 5, 1);
    t.seconds(1.0f);  // the frame loop leaves a hand-driven system alone
    EXPECT_EQ(ps.particleCount(), n);
    // With the last argument false this continues from the first call: 0.5 s + 0.5 s at 10 a
    // second makes about 10.
    ps.simulate(0.5f, false, false);
    EXPECT_NEAR(ps.particleCount(), 10, 1);
}

TEST(ParticleSystemTest, SameSeedSameParticlesAndSimulationSpaceDecidesWhoFollowsTheObject) {
    // Each run has its own engine, so equal results come from the seeding and not from shared
    // state.
    auto run = [](ParticleSystem::SimulationSpace space) {
        TestEngine t;
        auto& ps = makeSystem(t, 0);
        ps.simulationSpace = space;
        // Without speed a particle stays where it was born, so only the object's move can separate
        // the two spaces.
        ps.startSpeed = 0;
        ps.shape = ParticleSystem::Shape::Sphere;
        ps.emit(3);
        // The move must follow emit(): world particles keep their birthplace near the origin,
        // local ones are carried along by 5.
        ps.transform().setPosition(Vec3(5, 0, 0));
        std::vector<Vec3> out;
        for (const auto& p : ps.particles()) out.push_back(ps.worldPosition(p));
        return out;
    };
    const auto local = run(ParticleSystem::SimulationSpace::Local);
    const auto world = run(ParticleSystem::SimulationSpace::World);
    ASSERT_EQ(local.size(), 3u);
    EXPECT_EQ(local, run(ParticleSystem::SimulationSpace::Local));
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(local[i].x - world[i].x, 5.0f, 1e-4f);  // local ones moved with the object
        EXPECT_LE(glm::length(world[i]), 0.5f + 1e-4f);     // world ones stayed inside the shape
    }
}

TEST(ParticleSystemTest, GravityOverLifetimeAndSheetFrames) {
    TestEngine t;
    auto& ps = makeSystem(t, 0);
    ps.startSpeed = 0;
    ps.gravityModifier = 1;
    ps.sizeOverLifetime = 0;
    ps.colorOverLifetime = engine::Color(1, 1, 1, 0);
    ps.startLifetime = 2;
    ps.textureSheetAnimation = {true, 4, 2, ParticleSystem::SheetAnimation::WholeSheet, 0, 1};
    ps.emit(1);
    // Of a 2 s lifetime this is 1.05 / 2 = 0.525, the age from which the values below follow. Fall
    // speed, for example, is 9.81 * 1.05, about 10.3.
    t.seconds(1.05f);
    ASSERT_EQ(ps.particleCount(), 1);
    const auto& p = ps.particles()[0];
    const float age = p.age01();
    EXPECT_NEAR(age, 0.525f, 0.01f);
    EXPECT_NEAR(p.velocity.y, -9.81f * 2 * age, 0.05f);
    EXPECT_NEAR(p.size, p.startSize * (1 - age), 1e-4f);
    EXPECT_NEAR(p.color.a, 1 - age, 1e-4f);
    // In numbers, 0.525 * 8 = 4.2, which rounds down to frame 4.
    EXPECT_EQ(ps.sheetFrame(p), 4);  // halfway through 8 frames: column 0 of row 1
    ps.textureSheetAnimation.animation = ParticleSystem::SheetAnimation::SingleRow;
    ps.textureSheetAnimation.rowIndex = 1;
    // Row 1 begins at frame 4, and 0.525 * 4 = 2.1 selects column 2 within it, giving 6.
    EXPECT_EQ(ps.sheetFrame(p), 6);
}

// Driven by hand (as the interface does): bursts given while it plays fire, and once the effect
// has finished, play() starts it afresh instead of merely unpausing a dead system.
TEST(ParticleSystemTest, HandDrivenSystemTakesNewBurstsAndRestartsOnPlayOnceFinished) {
    TestEngine t;
    auto& ps = makeSystem(t, 0, false);
    ps.duration = 0.2f;
    ps.startLifetime = 0.3f;
    ps.bursts = {{0.05f, engine::FloatRange{6}, 1, 0.1f}};
    ps.simulate(0.1f, false, false);
    EXPECT_EQ(ps.particleCount(), 6);
    // The burst at 0.05 s dies by 0.35 s and the duration ends at 0.2 s, so a system that does not
    // loop finishes here and is stopped instead of left paused.
    ps.simulate(1.0f, false, false);
    EXPECT_TRUE(ps.isStopped());
    EXPECT_FALSE(ps.isPaused());
    ps.play(false);
    EXPECT_TRUE(ps.isPlaying());
    t.seconds(0.1f);
    // Six again means that time restarted from zero and passed the burst at 0.05 s once more.
    EXPECT_EQ(ps.particleCount(), 6);
}

// Where nothing draws (a headless run) systems play and take their seeds as ever but make and move
// no particles; drawn again, the next system draws exactly what it would have drawn all along.
TEST(ParticleSystemTest, AnUndrawnEngineMakesNoParticlesAndKeepsTheSeedOrder) {
    auto secondSystemsParticles = [](bool drawn) {
        TestEngine t;
        auto& sim = t.engine.system<engine::ParticleSimulation>();
        sim.setDrawn(drawn);
        // Both take their seeds from the engine as they wake and play, in that order.
        auto& first = makeSystem(t, 30);
        t.seconds(0.5f);
        first.emit(4);
        // When drawn, 0.5 s at 30 a second plus 4 makes about 19. The next check demands exactly
        // none when undrawn.
        EXPECT_EQ(first.particleCount() > 15, drawn);
        EXPECT_EQ(first.particleCount() == 0, !drawn);
        EXPECT_TRUE(first.isPlaying());
        sim.setDrawn(true);
        auto& second = makeSystem(t, 0);
        second.emit(3);
        // The n-th seed is n times this constant in wrapping 32-bit arithmetic, so the third value
        // proves that an undrawn system still took its own.
        EXPECT_EQ(sim.nextSeed(), 0x9e3779b9u * 3);  // the two systems took the first two
        std::vector<Vec3> out;
        for (const auto& p : second.particles()) out.push_back(p.velocity);
        return out;
    };
    const auto drawn = secondSystemsParticles(true);
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(secondSystemsParticles(false), drawn);
}
