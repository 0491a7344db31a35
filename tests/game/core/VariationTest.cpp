/*
 * Builds a loaded level with boundary markers and a spot table, then wakes one or two objects that
 * carry a variation and samples their transforms as frames pass. A variation starts to act only
 * after a set-up wait of about half a second, so the tests step past it before they measure. Where
 * a choice is random, a test repeats the run over a range of seeds and collects the results in a
 * set, so that each possible outcome has to turn up.
 */
#include "game/core/ObjectStatus_LevelVariation.h"

#include <gtest/gtest.h>

#include <set>

#include "game/core/CourtBoundary.h"
#include "game/core/GlobalPositining.h"
#include "tests/game/core/LevelFixture.h"

using level_testing::Levels;

namespace {

// A loaded level plus the court's boundary markers (x = 4 right, -4 left, z = 1 near, 8 far) and a
// table of spots, made the way the Game scene has them.
struct Court : Levels {
    GlobalPositining* spots = nullptr;

    // The default of 20 is past the first pass, so variations move without CanPlayAlone; 5 is
    // still inside it.
    explicit Court(int globalLevel = 20, std::uint32_t seed = 1, std::vector<engine::Vec3> spotAt = {{3, 0, 5}}) : Levels(seed) {
        store().setInt("GlobalLevelCounter", globalLevel);
        loadLevel(2);
        auto& markers = t.engine.createObject("Boundaries");
        markers.setTag("Baundaries");
        auto& boundary = markers.addComponent<CourtBoundary>();
        for (engine::Vec3 p : {engine::Vec3(4, 0, 0), engine::Vec3(-4, 0, 0), engine::Vec3(0, 0, 1), engine::Vec3(0, 0, 8)}) {
            auto& m = t.engine.createObject("Marker", &markers.transform());
            m.transform().setPosition(p);
            boundary.CourtBoundaryPositions.emplace_back(m.transform());
        }
        auto& table = t.engine.createObject("Spots");
        table.setTag("GlobalPositions");
        spots = &table.addComponent<GlobalPositining>();
        for (auto p : spotAt) {
            auto& s = t.engine.createObject("Spot", &table.transform());
            s.transform().setPosition(p);
            spots->Positions.emplace_back(s.transform());
        }
        t.frames(1);
    }

    // An object with a variation, configured while it sleeps, then woken as a level wakes it.
    template <class Setup> ObjectStatus_LevelVariation& vary(Setup setup, const char* tag = "Untagged") {
        auto& o = t.engine.createObject("Moving");
        // Inactive while it is configured, so that the flags set by the callback are already in
        // place when the component wakes.
        o.setActive(false);
        o.setTag(tag);
        o.transform().setPosition({0, 1, 4});
        auto& v = o.addComponent<ObjectStatus_LevelVariation>();
        setup(v);
        o.setActive(true);
        return v;
    }
    // Seconds until the axis first reaches the value, counted from the end of the set-up wait.
    float secondsUntil(engine::Transform& tr, int axis, float value, float limit = 8) {
        // Skips the set-up wait so that the result is the length of the leg alone. The value must
        // be met within 0.0001, which works because a leg ends on its boundary; a value not
        // reached within the limit gives -1.
        t.seconds(0.5f);
        const float start = engine::Time::time();
        while (engine::Time::time() - start < limit) {
            t.frames(1);
            if (std::abs(tr.position()[axis] - value) < 1e-4f) return engine::Time::time() - start;
        }
        return -1;
    }
};

// Frame steps make a measured leg slightly long or short, so 2.52 becomes 5.04, then 5, then 2.5.
float roundToHalf(float s) { return std::round(s * 2) / 2; }

}  // namespace

TEST(VariationTest, OnTheFirstPassOnlyVariationsThatPlayAloneMove) {
    for (bool alone : {false, true}) {
        SCOPED_TRACE(alone);
        Court c(5);
        auto& v = c.vary([&](auto& v) {
            v.IsMoveing_Horizontal = true;
            v.CanPlayAlone = alone;
        });
        c.t.seconds(2);
        EXPECT_EQ(v.transform().position().x != 0, alone);
    }
}

TEST(VariationTest, LegsTakeTheirDurationOrASecondLess) {
    struct Case {
        int axis;
        float to;
        std::set<float> durations;
    } cases[] = {{0, 4, {2.5f, 3.5f}}, {2, 8, {3.5f, 4.5f}}};
    for (auto& k : cases) {
        // Ten seeds must produce both durations of the axis and nothing else; a leg that does not
        // arrive adds -1 and fails the comparison.
        std::set<float> seen;
        for (std::uint32_t seed = 1; seed <= 10; ++seed) {
            Court c(20, seed);
            auto& v = c.vary([&](auto& v) { (k.axis == 0 ? v.IsMoveing_Horizontal : v.IsMoveing_Vertical) = true; });
            seen.insert(roundToHalf(c.secondsUntil(v.transform(), k.axis, k.to)));
        }
        EXPECT_EQ(seen, k.durations) << "axis " << k.axis;
    }
}

TEST(VariationTest, MovementGoesBackAndForthBetweenItsOwnBoundariesAndStopsWhenDisabled) {
    Court c;
    auto& first = c.t.engine.createObject("First");
    first.transform().setPosition({2, 0, 0});
    auto& second = c.t.engine.createObject("Second");
    second.transform().setPosition({-1, 0, 0});
    auto& v = c.vary([&](auto& v) {
        v.IsMoveing_Horizontal = true;
        v.BetweenBoundaries = true;
        v.FirstBoundary = first.transform();
        v.SecondBoundary = second.transform();
    });
    // Not reached would be -1, so a positive time is the proof of arrival.
    EXPECT_GT(c.secondsUntil(v.transform(), 0, 2), 0);
    c.t.frames(1);
    EXPECT_LT(v.transform().position().x, 2);  // on its way back
    EXPECT_GT(c.secondsUntil(v.transform(), 0, -1), 0);
    v.DisableTheMovement = true;
    // A leg already under way is allowed to finish, so four seconds pass before the resting place
    // is read, and four more show that it holds.
    c.t.seconds(4);
    const float x = v.transform().position().x;
    c.t.seconds(4);
    EXPECT_FLOAT_EQ(v.transform().position().x, x);
}

TEST(VariationTest, RandomSelectionAloneMakesExactlyOneKind) {
    std::set<int> kinds;
    for (std::uint32_t seed = 1; seed <= 16; ++seed) {
        Court c(20, seed);
        auto& v = c.vary([](auto& v) { v.RandomSelection = true; });
        c.t.seconds(0.6f);
        const bool flags[] = {v.IsChangePosition, v.IsMoveing_Horizontal, v.IsMoveing_Vertical, v.UpAndDown_scaling};
        EXPECT_EQ(std::count(std::begin(flags), std::end(flags), true), 1);
        // Stores the index of the flag that was set, 0 to 3, so that four different indexes prove
        // each kind can be drawn.
        kinds.insert(static_cast<int>(std::find(std::begin(flags), std::end(flags), true) - std::begin(flags)));
    }
    EXPECT_EQ(kinds.size(), 4u);
}

TEST(VariationTest, TwoVariationsNeverShareASpotAndTheSecondKeepsItsPlace) {
    Court c;
    auto& a = c.vary([](auto& v) { v.IsChangePosition = true; });
    // The first variation must get past its set-up wait and reserve the only spot before the
    // second one starts looking.
    c.t.seconds(0.6f);
    auto& b = c.vary([](auto& v) { v.IsChangePosition = true; });
    c.t.seconds(0.6f);
    EXPECT_EQ(a.transform().position(), engine::Vec3(3, 1, 5));  // the spot's x and z, its own height
    EXPECT_EQ(b.transform().position(), engine::Vec3(0, 1, 4));
    EXPECT_TRUE(c.spots->GetResurvedPositions(0));
    EXPECT_EQ(a.LargestPositionIndex, 1);
}

TEST(VariationTest, MovingKeyGetsOneExtraChangeOfItsLegDuration) {
    std::set<float> seen;
    for (std::uint32_t seed = 1; seed <= 10; ++seed) {
        Court c(20, seed);
        auto& v = c.vary([](auto& v) { v.IsMoveing_Horizontal = true; }, "Key");
        c.t.seconds(0.6f);
        seen.insert(v.H_movement_duration);
        const float once = v.H_movement_duration;
        // Eight seconds cover at least two legs of up to 3.5 s, so a duration changed again at
        // each turn would be noticed.
        c.t.seconds(8);
        EXPECT_EQ(v.H_movement_duration, once);
    }
    EXPECT_EQ(seen, (std::set<float>{2.5f, 3.5f}));
}

TEST(VariationTest, PulseGrowsAndShrinksTheHeight) {
    Court c;
    auto& v = c.vary([](auto& v) { v.UpAndDown_scaling = true; });
    // Half a second of set-up plus two seconds of growth reach 1.15, halfway from 1 to 1.3. The
    // peak follows about two seconds later, and four seconds after that the height is almost gone.
    c.t.seconds(0.5f + 2);
    EXPECT_NEAR(v.transform().localScale().y, 1.15f, 0.02f);
    c.t.seconds(2.05f);
    EXPECT_NEAR(v.transform().localScale().y, 1.3f, 0.05f);
    c.t.seconds(4);
    EXPECT_NEAR(v.transform().localScale().y, 0.05f, 0.05f);
    EXPECT_EQ(v.transform().localScale().x, 1);
}

TEST(VariationTest, RandomDepthOrRescaleDoesOneOfTheTwo) {
    std::set<std::string> outcomes;
    for (std::uint32_t seed = 1; seed <= 10; ++seed) {
        Court c(20, seed);
        auto& v = c.vary([](auto& v) {
            v.RandomVirtecalMovingOrStaticScale = true;
            v.IsMoveing_Horizontal = true;  // not done: the random choice replaces the rest
        });
        c.t.seconds(1.5f);
        const auto p = v.transform().position();
        const float s = v.transform().localScale().x;
        EXPECT_EQ(p.x, 0);
        // Only a rescale changes the width, so a scale other than 1 tells which of the two was
        // drawn; the depth must then still be the starting 4.
        if (s != 1) {
            EXPECT_GE(s, 0.8f);
            EXPECT_LE(s, 1.3f);
            EXPECT_EQ(p.z, 4);
            outcomes.insert("rescale");
        } else {
            EXPECT_GT(p.z, 4);
            outcomes.insert("depth");
        }
    }
    EXPECT_EQ(outcomes.size(), 2u);
}
