/*
 * Tests the claw crane from the lever up to a finished grab. A drag tilts the lever, its Input
 * moves the crane's position, and OnButtonClick starts a timed sequence that picks an option,
 * carries it back and opens the reward window. The lever is tested alone with a table of drags,
 * the crane inside the prize room scene, where Crane records each option chosen. While a grab
 * runs, further input is ignored, and switching the crane off puts everything back at once.
 */
#include "game/minigames/ClawCrane.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/store/Store.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/SavedKeys.h"
#include "game/minigames/Lever.h"
#include "game/minigames/PrizeRoom.h"
#include "game/minigames/RewardWindow.h"
#include "tests/support/TestEngine.h"

using Prizmora::ClawCrane;
using Prizmora::Lever;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct LeverCase {
    const char* name;
    engine::Vec2 drag;   // pixels in one drag event
    float degrees;       // the lever's tilt afterwards
    engine::Vec2 input;  // what the crane reads
};

// Adds nothing of its own; it only carries one LeverCase into each run of the test below.
class LeverDrag : public testing::TestWithParam<LeverCase> {};

// Dragging right leans the lever to the right; past 20 degrees it is pulled back towards upright.
TEST_P(LeverDrag, TiltsByTheDragWithinItsLimitAndSnapsUprightWhenLetGo) {
    const auto& c = GetParam();
    testing_support::TestEngine t;
    auto& lever = t.engine.createObject("Lever").addComponent<Lever>();
    lever.OnDrag(c.drag);
    // The y of the lever's unit up vector is the cosine of its tilt. Rounding can push it slightly
    // above 1, where acos gives NaN, so it is clamped first.
    const float tilt = glm::degrees(std::acos(std::clamp(lever.transform().up().y, -1.0f, 1.0f)));
    EXPECT_NEAR(tilt, c.degrees, 0.05f);
    EXPECT_NEAR(lever.Input().x, c.input.x, 1e-3f);
    EXPECT_NEAR(lever.Input().y, c.input.y, 1e-3f);
    lever.OnEndDrag();
    EXPECT_EQ(lever.Input(), engine::Vec2(0));
}

// Input is the sine of the tilt over the sine of the 20 degree limit, so it reaches 1 at the
// limit: 10 degrees give about 0.508 and 15 about 0.757.
const float kHalf = std::sin(glm::radians(10.0f)) / std::sin(glm::radians(20.0f));
const float kPulled = std::sin(glm::radians(15.0f)) / std::sin(glm::radians(20.0f));

// Five pixels make one degree. A drag of 150 would be 30 degrees and comes back to 15, and 200
// would be 40 and ends upright. Signs are reversed on both axes: right gives a negative x and up a
// negative y.
INSTANTIATE_TEST_SUITE_P(Drags, LeverDrag,
                         testing::Values(LeverCase{"None", {0, 0}, 0, {0, 0}}, LeverCase{"TenDegreesRight", {50, 0}, 10, {-kHalf, 0}},
                                         LeverCase{"TenDegreesLeft", {-50, 0}, 10, {kHalf, 0}},
                                         LeverCase{"TenDegreesUp", {0, 50}, 10, {0, -kHalf}},
                                         LeverCase{"AtTheLimit", {100, 0}, 20, {-1, 0}},
                                         LeverCase{"ThirtyPulledBackToFifteen", {150, 0}, 15, {-kPulled, 0}},
                                         LeverCase{"FortyPulledUpright", {200, 0}, 0, {0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The shipped prize room on a crane visit.
struct Crane {
    testing_support::TestEngine t;
    std::vector<int> chosen;
    explicit Crane(std::uint32_t seed = 1) : t(seed) {
        // The visit count decides what the room shows, so it is stored before the scene loads.
        t.engine.store().setInt(SavedKeys::PrizeRoomVisits, 2);
        t.engine.scenes().loadScene("PrizeRoom");
        t.frames(2);
        auto& hook = crane().onOptionChosen;
        // Wraps the handler already set and still calls it, so the recording does not replace the
        // room's own reaction. The old one is copied into the lambda before the assignment, and it
        // is tested because calling an empty function would throw.
        hook = [this, inner = hook](int i) {
            chosen.push_back(i);
            if (inner) inner(i);
        };
    }
    ClawCrane& crane() { return *PrizeRoom::inst()->crane; }
    Prizmora::RewardWindow& window() { return *crane().rewardWindow; }
    // Measured against openLeft, so a test must store the finger's open rotation there before the
    // grab starts.
    float fingerTurn() {  // degrees the left finger has turned from its open rest
        return glm::degrees(glm::angle(crane().leftClaw->localRotation() * glm::inverse(openLeft)));
    }
    engine::Quat openLeft{1, 0, 0, 0};
};

}  // namespace

TEST(ClawCraneTest, AnUprightLeverMovesNothingAndTheFirstTiltSwapsTheHints) {
    Crane c;
    auto& crane = c.crane();
    const engine::Vec3 at = crane.claw->position();
    c.t.seconds(1);
    EXPECT_EQ(crane.claw->position(), at);
    EXPECT_EQ(crane.moveTutorialGroup->alpha, 1);
    EXPECT_EQ(crane.pressTutorialGroup->alpha, 0);
    // A drag to the left gives a positive x, which raises the position from 0.
    crane.lever->OnDrag({-50, 0});
    c.t.seconds(0.5f);
    EXPECT_GT(crane.position, 0);
    EXPECT_NE(crane.claw->position(), at);
    EXPECT_EQ(crane.moveTutorialGroup->alpha, 0);
    EXPECT_EQ(crane.pressTutorialGroup->alpha, 1);
    crane.lever->OnEndDrag();
    const float stopped = crane.position;
    c.t.seconds(0.5f);
    // Equality is exact: with the lever let go there must be no drift or coasting.
    EXPECT_EQ(crane.position, stopped);
}

TEST(ClawCraneTest, DropsWaitsClosesRisesReturnsOpensAndDropsThePrizeOnTheDefaultTimes) {
    Crane c;
    auto& crane = c.crane();
    c.openLeft = crane.leftClaw->localRotation();
    // Both coordinates run from 0 at the start to 1.
    crane.position = crane.positionZ = 1;  // the far corner: the longest way back
    const float top = crane.clawExtention->localPosition().y;
    const float bottom = top - crane.grabShift;
    crane.OnButtonClick();
    std::optional<double> down, chosen, closed, up, home, open, landed;
    double now = 0;
    // Keeps the first time a condition held; later frames cannot overwrite it.
    auto mark = [&](std::optional<double>& when, bool cond) {
        if (!when && cond) when = now;
    };
    while (!c.window().showing() && now < 6) {
        c.t.frames(1);
        now += kFrame;
        const float y = crane.clawExtention->localPosition().y;
        mark(down, y <= bottom + 1e-4f);
        mark(chosen, !c.chosen.empty());
        // Each mark waits for the one before it, because the claw is also at the top, and its
        // fingers open, before the grab. Without the chain those marks would be set on the first
        // frame.
        mark(closed, chosen && c.fingerTurn() >= 30 - 0.01f);
        mark(up, closed && y >= top - 1e-4f);
        mark(home, up && crane.position <= 0 && crane.positionZ <= 0);
        mark(open, home && c.fingerTurn() <= 0.01f);
        if (!c.chosen.empty()) {
            auto& prize = crane.options[static_cast<std::size_t>(c.chosen[0])].Visualization;
            mark(landed, open && glm::distance(prize->position(), crane.rewardTargetPosition->position()) < 1e-4f);
        }
        // Pressing again or leaning on the lever does nothing while the claw is busy.
        crane.OnButtonClick();
        crane.lever->OnDrag({-3, 0});
    }
    // Comes before the optionals are read below; a stage that never happened ends the test here.
    ASSERT_TRUE(down && chosen && closed && up && home && open && landed);
    const double tolerance = 3 * kFrame;
    // Half a second down, half a second waiting, 0.1 to close and half a second up make 1.6. The
    // way home is 1 long at 0.6 a second, about 1.67 seconds. With 0.1 to open and 0.1 to drop,
    // the whole grab takes about 3.47 seconds, well inside the 6 second limit.
    EXPECT_NEAR(*down, 0.5, tolerance);
    EXPECT_NEAR(*chosen, 1.0, tolerance);
    EXPECT_NEAR(*closed, 1.1, tolerance);
    EXPECT_NEAR(*up, 1.6, tolerance);
    EXPECT_NEAR(*home - *up, 1 / 0.6, tolerance);
    EXPECT_NEAR(*open - *home, 0.1, tolerance);
    EXPECT_NEAR(*landed - *open, 0.1, tolerance);
    // The button was pressed on every frame, yet one prize was drawn.
    EXPECT_EQ(c.chosen.size(), 1u);
    EXPECT_TRUE(c.window().showing());
}

// Over several draws: the prize the claw closed on is the one in the chute and in the window,
// and the others never left their places.
TEST(ClawCraneTest, ThePrizeChosenIsTheOneThatDropsAndIsShown) {
    std::set<int> seen;
    for (const std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        Crane c(seed);
        auto& crane = c.crane();
        // Recorded before the claw starts, since the chosen prize is carried away from its place.
        std::vector<engine::Vec3> rest;
        for (auto& o : crane.options) rest.push_back(o.Visualization->position());
        crane.OnButtonClick();
        while (!c.window().showing() && c.t.engine.clock().time < 8) c.t.frames(1);
        ASSERT_EQ(c.chosen.size(), 1u) << "seed " << seed;
        const auto pick = static_cast<std::size_t>(c.chosen[0]);
        seen.insert(c.chosen[0]);
        EXPECT_EQ(c.window().shownObject(), &crane.options[pick].Visualization->gameObject()) << "seed " << seed;
        for (std::size_t i = 0; i < crane.options.size(); ++i)
            if (i != pick) {
                // Exact equality, because the other prizes are not moved at all; the chosen one is
                // moved and put back, so it is compared with a tolerance.
                EXPECT_EQ(crane.options[i].Visualization->position(), rest[i]) << "seed " << seed << ", prize " << i;
            }
        c.window().Hide();
        c.t.frames(1);
        EXPECT_NEAR(glm::distance(crane.options[pick].Visualization->position(), rest[pick]), 0, 1e-4f) << "back in its place";
    }
    // Eight seeds must reach at least two prizes, so a draw that gives the same one each time
    // fails.
    EXPECT_GT(seen.size(), 1u);
}

TEST(ClawCraneTest, SwitchedOffMidGrabItStopsAtTheStartWithEveryPrizeHome) {
    Crane c;
    auto& crane = c.crane();
    crane.position = 0.5f;
    crane.OnButtonClick();
    // By the default times the fingers are closed at 1.1 seconds and the claw is up at 1.6, so
    // this stops it on the way up with the prize in its grip.
    c.t.seconds(1.2f);  // holding a prize
    ASSERT_EQ(c.chosen.size(), 1u);
    auto& prize = *crane.options[static_cast<std::size_t>(c.chosen[0])].Visualization;
    crane.gameObject().setActive(false);
    // No frame runs after the switch-off, so the clean-up has to happen in the deactivation
    // itself.
    EXPECT_FALSE(crane.grabbing());
    EXPECT_EQ(crane.position, 0);
    EXPECT_EQ(crane.positionZ, 0);
    // A search that may start only at position 0, so it tests whether the parent's name begins
    // with "Slot".
    EXPECT_TRUE(prize.parent()->gameObject().name().rfind("Slot", 0) == 0);
    EXPECT_EQ(prize.localPosition(), engine::Vec3(0));
}
