/*
 * Steps the engine through frames of known length and checks when delayed calls, repeating calls
 * and routines run and what ends them, then how scaled, real and fixed time relate and how random
 * ranges treat their bounds. Worker adds a line to events at each stage, so a test can tell how
 * far a routine has got.
 */
#include <gtest/gtest.h>

#include "tests/support/TestEngine.h"

using testing_support::TestEngine;

namespace {
struct Worker : engine::Component {
    std::vector<std::string> events;
    void Fire() { events.push_back("fire@" + std::to_string(engine::Time::time())); }
    void Tick() { events.push_back("tick"); }
    // Passes through three kinds of wait in turn: a time, a single frame and a condition. The text
    // before each wait marks which one it has reached.
    engine::Routine Steps() {
        events.push_back("r0");
        co_await engine::WaitSeconds{0.5f};
        events.push_back("r1");
        co_await engine::NextFrame{};
        events.push_back("r2");
        co_await engine::WaitUntil{[this] { return go; }};
        events.push_back("r3");
    }
    engine::Routine RealWait() {
        co_await engine::WaitRealSeconds{1.0f};
        events.push_back("real");
    }
    engine::Routine Outer() {
        // Starts Inner as a routine of its own and resumes only when that one has finished.
        co_await startRoutine(Inner());
        events.push_back("outer");
    }
    engine::Routine Inner() {
        co_await engine::WaitSeconds{0.2f};
        events.push_back("inner");
    }
    bool go = false;
};

int count(const std::vector<std::string>& v, const std::string& s) { return static_cast<int>(std::count(v.begin(), v.end(), s)); }
}  // namespace

TEST(SchedulerTest, DelayedCallRunsOnceInScaledTimeAndSurvivesDisable) {
    TestEngine t;
    auto& w = t.engine.createObject("W").addComponent<Worker>();
    // The name given last is what isInvoking and cancelInvoke go by.
    w.invoke(&w, 1.0f, &Worker::Fire, "Fire");
    w.setEnabled(false);
    t.seconds(0.9f, 0.1f);
    EXPECT_TRUE(w.events.empty());
    EXPECT_TRUE(w.isInvoking("Fire"));
    t.seconds(0.2f, 0.1f);
    ASSERT_EQ(w.events.size(), 1u);
    t.seconds(2.0f, 0.1f);
    EXPECT_EQ(w.events.size(), 1u);
}

TEST(SchedulerTest, RepeatingCallAndCancel) {
    TestEngine t;
    auto& w = t.engine.createObject("W").addComponent<Worker>();
    w.invokeRepeating(&w, 0.5f, 1.0f, &Worker::Tick, "Tick");
    // Ends half a tenth past the third call, so that rounding in the summed frame times can't push
    // it out.
    t.seconds(2.55f, 0.05f);  // 0.5, 1.5, 2.5
    EXPECT_EQ(count(w.events, "tick"), 3);
    w.cancelInvoke("Tick");
    t.seconds(3.0f, 0.05f);
    EXPECT_EQ(count(w.events, "tick"), 3);
}

TEST(SchedulerTest, DelayedCallDiesWithItsObject) {
    TestEngine t;
    auto& g = t.engine.createObject("W");
    auto& w = g.addComponent<Worker>();
    int calls = 0;
    w.invokeLater(0.5f, [&] { ++calls; });
    // The object goes at the end of the first frame, well before 0.5 s, and the pending call must
    // go with it.
    t.engine.destroy(g);
    t.seconds(1.0f);
    EXPECT_EQ(calls, 0);
}

TEST(SchedulerTest, RoutineStepsThroughItsWaits) {
    TestEngine t;
    auto& w = t.engine.createObject("W").addComponent<Worker>();
    w.startRoutine(w.Steps());
    EXPECT_EQ(w.events, std::vector<std::string>{"r0"});  // runs at once to its first wait
    // Stops one frame short of the 0.5 s wait; the next frame brings r1 and the one after it r2.
    t.seconds(0.45f, 0.05f);
    EXPECT_EQ(w.events.size(), 1u);
    t.frames(1, 0.05f);
    EXPECT_EQ(w.events.back(), "r1");
    t.frames(1, 0.05f);
    EXPECT_EQ(w.events.back(), "r2");
    // Any number of frames may pass here: the routine stays at its condition until go is set.
    t.frames(3, 0.05f);
    EXPECT_EQ(w.events.back(), "r2");
    w.go = true;
    t.frames(1, 0.05f);
    EXPECT_EQ(w.events.back(), "r3");
    // A routine that has run to its end no longer counts as running.
    EXPECT_EQ(t.engine.scheduler().runningRoutines(), 0u);
}

TEST(SchedulerTest, RoutineStopsWhenItsObjectIsDeactivated) {
    TestEngine t;
    auto& g = t.engine.createObject("W");
    auto& w = g.addComponent<Worker>();
    auto h = w.startRoutine(w.Steps());
    EXPECT_TRUE(h.running());
    g.setActive(false);
    // Stopped within the call, before any frame runs. Activating the object again doesn't take the
    // routine up where it left off.
    EXPECT_FALSE(h.running());
    g.setActive(true);
    t.seconds(2.0f);
    EXPECT_EQ(w.events, std::vector<std::string>{"r0"});
}

TEST(SchedulerTest, RoutineEndsWithItsComponentAndNoOther) {
    TestEngine t;
    auto& g = t.engine.createObject("W");
    auto& gone = g.addComponent<Worker>();
    auto& stays = g.addComponent<Worker>();
    auto ended = gone.startRoutine(gone.Steps());
    auto goesOn = stays.startRoutine(stays.Steps());
    // Destroys one component only; the object and its other Worker stay in play.
    t.engine.destroy(gone);
    t.frames(1);
    EXPECT_FALSE(ended.running());
    EXPECT_TRUE(goesOn.running());
    t.seconds(0.6f);
    EXPECT_EQ(count(stays.events, "r1"), 1);
}

TEST(SchedulerTest, RoutineWaitsForAnotherAndRealTimeIgnoresScale) {
    TestEngine t;
    auto& w = t.engine.createObject("W").addComponent<Worker>();
    w.startRoutine(w.Outer());
    w.startRoutine(w.RealWait());
    // At scale 0 Inner's 0.2 s never pass, while the real wait of 1 s is over within the 1.05 s
    // below.
    engine::Time::setTimeScale(0.0f);
    t.seconds(1.05f, 0.05f);
    EXPECT_EQ(w.events, std::vector<std::string>{"real"});  // scaled waits are frozen
    engine::Time::setTimeScale(1.0f);
    t.seconds(0.3f, 0.05f);
    EXPECT_EQ(w.events, (std::vector<std::string>{"real", "inner", "outer"}));
}

TEST(TimeTest, ScaledAndUnscaledTimeAndFixedSteps) {
    TestEngine t;
    struct FixedCounter : engine::Component {
        int fixed = 0;
        float seen = 0;
        void fixedUpdate() override { ++fixed, seen = engine::Time::deltaTime(); }
    };
    auto& f = t.engine.createObject("F").addComponent<FixedCounter>();
    engine::Time::setTimeScale(0.5f);
    t.frames(10, 0.1f);  // 1 s real, 0.5 s scaled
    EXPECT_NEAR(engine::Time::unscaledTime(), 1.0f, 1e-5);
    EXPECT_NEAR(engine::Time::time(), 0.5f, 1e-5);
    // The tolerance of one step allows for a last step that falls just on the edge of the time
    // run.
    EXPECT_NEAR(f.fixed, 25, 1);  // 0.5 s / 0.02 s
    // Inside a fixed step deltaTime() is the step's length, not the frame's 0.05 s of scaled time.
    EXPECT_FLOAT_EQ(f.seen, 0.02f);
    t.frames(1, 5.0f);  // a long stall is capped at 1/3 s
    EXPECT_NEAR(engine::Time::unscaledTime(), 1.0f + 1.0f / 3.0f, 1e-5);
}

TEST(RandomTest, RangesFollowTheirBoundRules) {
    TestEngine t(7);
    auto& r = t.engine.random();
    std::set<int> seen;
    // With 2000 draws over five values, one that never turns up is as good as impossible.
    for (int i = 0; i < 2000; ++i) seen.insert(r.range(10, 15));
    EXPECT_EQ(seen, (std::set<int>{10, 11, 12, 13, 14}));  // upper bound excluded
    // Equal bounds leave nothing below the upper one, and the bound itself is returned.
    EXPECT_EQ(r.range(3, 3), 3);
    for (int i = 0; i < 1000; ++i) {
        float f = r.range(0.5f, 1.5f);
        ASSERT_GE(f, 0.5f);
        // Unlike the whole-number range, this one may return its upper bound.
        ASSERT_LE(f, 1.5f);
        ASSERT_LE(glm::length(r.insideUnitCircle()), 1.0f);
    }
    // Two engines with the same seed must draw the same first number.
    TestEngine a(42), b(42);
    EXPECT_EQ(a.engine.random().range(0, 1000000), b.engine.random().range(0, 1000000));
}
