#include "game/minigames/SlotMachine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "game/minigames/RewardWindow.h"
#include "tests/game/core/SpineFixture.h"
#include "tests/support/TestEngine.h"

using Prizmora::SlotMachine;

namespace {

const std::filesystem::path kFixtures = std::filesystem::path(LOBSHOT_SOURCE_DIR) / "tests/fixtures/minigames";
constexpr float kFrame = 1.0f / 60.0f;

// A drum with one loose ball, one static ball and two prizes, its sounds recorded.
struct Drum {
    testing_support::TestEngine t{1, kFixtures};
    std::vector<spine_testing::HeardSound> heard;
    engine::GameObject* root = nullptr;
    SlotMachine* machine = nullptr;

    Drum() {
        t.engine.system<engine::AudioSystem>().setBackend(std::make_unique<spine_testing::RecordingAudio>(heard));
        root = &t.engine.instantiate("templates/drum.json");
        t.frames(1);
        machine = root->getComponent<SlotMachine>();
    }
    engine::GameObject& obj(const std::string& path) { return root->transform().find(path)->gameObject(); }
    engine::Rigidbody2D& ball(const char* name) { return *obj(name).getComponent<engine::Rigidbody2D>(); }
    Prizmora::RewardWindow& window() { return *machine->rewardWindow; }
    float shadowAlpha() { return machine->shadow->color.a; }
    // The prize that is out of the drum, if any.
    engine::GameObject* shownPrize() {
        for (auto& o : machine->options)
            if (o.Visuals->gameObject().activeSelf()) return &o.Visuals->gameObject();
        return nullptr;
    }
    // Frames until the window shows the prize; the drop starts once the shaking is over.
    int framesUntilShown(int limit = 600) {
        int n = 0;
        while (!window().showing() && n < limit) t.frames(1), ++n;
        return n;
    }
};

}  // namespace

TEST(SlotMachineTest, ShakesFiveTimesInOneSecondWithThePushOfItsCurveAndLeavesStaticBallsAlone) {
    Drum d;
    auto& loose = d.ball("Loose");
    auto& stuck = d.ball("Stuck");
    const engine::Vec3 stuckAt = stuck.transform().position();
    d.machine->Engage();
    d.machine->Engage();  // a second press while shaking is ignored
    struct Push {
        double at;
        float size;
    };
    std::vector<Push> pushes;
    engine::Vec2 before(0);
    double now = 0;
    auto look = [&] {
        const engine::Vec2 v = loose.velocity();
        // Gravity comes back once the shaking is over; only pushes change the speed before that.
        if (glm::length(v - before) > 1e-4f && now < 0.95) pushes.push_back({now, glm::length(v - before)});
        before = v;
    };
    look();
    EXPECT_EQ(loose.gravityScale(), 0);  // held still in the air while shaken
    for (int i = 0; i < 70; ++i) {
        d.t.frames(1);
        now += kFrame;
        look();
    }
    ASSERT_EQ(pushes.size(), 5u);
    for (std::size_t i = 0; i < pushes.size(); ++i) {
        EXPECT_NEAR(pushes[i].at, 0.2 * static_cast<double>(i), 1.5 * kFrame) << "shake " << i;
        // 2 units a second times the curve at 0, 0.2, 0.4, 0.6 and 0.8 (from 1 up to 2).
        EXPECT_NEAR(pushes[i].size, 2 * (1 + 0.2f * static_cast<float>(i)), 1e-3f) << "shake " << i;
    }
    EXPECT_EQ(loose.gravityScale(), 1);  // falls again once the shaking is over
    EXPECT_EQ(stuck.velocity(), engine::Vec2(0));
    EXPECT_EQ(stuck.transform().position(), stuckAt);
}

TEST(SlotMachineTest, RattlesAtRandomPitchesInRangeEveryFifteenToTwentyFiveHundredthsWhileShaking) {
    Drum d;
    d.machine->Engage();
    std::vector<double> at(d.heard.size(), 0.0);
    for (int i = 1; i <= 240; ++i) {
        d.t.frames(1);
        at.resize(d.heard.size(), i * kFrame);
    }
    std::set<float> pitches;
    for (std::size_t i = 0; i < d.heard.size(); ++i) {
        ASSERT_EQ(d.heard[i].clip, "bounce");
        EXPECT_GE(d.heard[i].pitch, 0.8f);
        EXPECT_LE(d.heard[i].pitch, 1.1f);
        pitches.insert(d.heard[i].pitch);
        if (i > 0) {
            EXPECT_GE(at[i] - at[i - 1], 0.15 - 1e-6) << "rattle " << i;
            EXPECT_LE(at[i] - at[i - 1], 0.25 + kFrame) << "rattle " << i;
        }
    }
    // One at once, then within the second of shaking only; none while dropping or showing.
    EXPECT_GE(d.heard.size(), 5u);
    EXPECT_LE(d.heard.size(), 7u);
    EXPECT_LT(at.back(), 1.0 + kFrame);
    EXPECT_GT(pitches.size(), 1u);
}

struct DropCase {
    const char* name;
    std::vector<engine::AnimationCurve::Key> curve;
    float finalAlpha;  // the shadow curve at the last step of the drop
    int framesAtEnd;   // frames the prize sits at the end point before the window takes it
};

class SlotMachineDrop : public testing::TestWithParam<DropCase> {};

TEST_P(SlotMachineDrop, FollowsTheCurveToTheEndPointWithTheShadowDrivenByTheUnclampedCurve) {
    const auto& c = GetParam();
    Drum d;
    d.machine->dropAnimationCurve.setKeys(c.curve);
    d.machine->Engage();
    int dropFrames = 0, atEnd = 0;
    float lastAlpha = 0;
    while (!d.window().showing() && dropFrames < 600) {
        d.t.frames(1);
        engine::GameObject* prize = d.shownPrize();
        if (!prize || d.window().showing()) continue;
        ++dropFrames;
        const float y = prize->transform().position().y;
        // The picture never passes the end point (y 0) nor starts above the start point (y 2).
        EXPECT_GE(y, -1e-5f);
        EXPECT_LE(y, 2 + 1e-5f);
        if (y < 1e-5f) ++atEnd;
        lastAlpha = d.shadowAlpha();
        // Alpha a half of the unclamped curve; the picture at 1 - clamp01(curve) of the way.
        EXPECT_NEAR(lastAlpha, std::max(0.0f, (2 - y) / 2) / 2, 1e-3f + (y < 1e-5f ? 1.0f : 0.0f));
    }
    EXPECT_NEAR(dropFrames, 60, 1);  // a second at one unit of progress a second
    EXPECT_NEAR(lastAlpha, c.finalAlpha, 0.02f);
    EXPECT_NEAR(atEnd, c.framesAtEnd, 1);
    EXPECT_EQ(d.shadowAlpha(), 0);  // gone once the prize has landed, colour kept
    EXPECT_EQ(d.machine->shadow->color.r, 0);
}

INSTANTIATE_TEST_SUITE_P(Curves, SlotMachineDrop,
                         testing::Values(DropCase{"Straight", {{0, 0, 1, 1}, {1, 1, 1, 1}}, 0.5f, 1},
                                         DropCase{"Overshooting", {{0, 0, 1.5f, 1.5f}, {1, 1.5f, 1.5f, 1.5f}}, 0.75f, 21}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SlotMachineTest, ThePrizeStaysInTheWindowUntilItIsClosedThenGoesHome) {
    Drum d;
    d.machine->Engage();
    d.framesUntilShown();
    engine::GameObject* prize = d.window().shownObject();
    ASSERT_NE(prize, nullptr);
    const engine::Vec3 home = prize->name() == "A" ? engine::Vec3(1, 0, 0) : engine::Vec3(2, 0, 0);
    auto& group = *d.obj("Window/Group").getComponent<engine::CanvasGroup>();
    bool otherClosed = false;
    d.window().ShowReward(d.obj("Start"), [&] { otherClosed = true; });  // ignored while revealing
    EXPECT_EQ(d.window().shownObject(), prize);
    d.t.seconds(10);
    // Flown to the target, grown to its scale, shine faded in: and still waiting for the player.
    EXPECT_TRUE(d.window().showing());
    EXPECT_TRUE(d.machine->engaged());
    EXPECT_NEAR(glm::distance(prize->transform().position(), d.obj("Window/Target").transform().position()), 0, 1e-4f);
    EXPECT_NEAR(prize->transform().localScale().x, 2, 1e-4f);
    EXPECT_EQ(group.alpha, 1);
    EXPECT_TRUE(group.blocksRaycasts);
    EXPECT_EQ(d.obj("Window/Shine").getComponent<engine::CanvasGroup>()->alpha, 1);

    d.window().Hide();
    d.t.frames(2);
    EXPECT_FALSE(d.window().showing());
    EXPECT_FALSE(d.machine->engaged());
    EXPECT_FALSE(otherClosed);
    EXPECT_EQ(group.alpha, 0);
    EXPECT_FALSE(group.blocksRaycasts);
    EXPECT_EQ(&prize->transform().parent()->gameObject(), &d.obj("Prizes"));
    EXPECT_FALSE(prize->activeSelf());
    EXPECT_NEAR(glm::distance(prize->transform().localPosition(), home), 0, 1e-4f);
    EXPECT_NEAR(prize->transform().localScale().x, 1, 1e-4f);
}
