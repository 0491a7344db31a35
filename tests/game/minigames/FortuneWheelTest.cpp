/*
 * Runs the reward wheel from Spin to payout and reads coins, sounds, angles and the highlighted
 * item. The pointer's touched prize decides what is paid, while the final angle decides which item
 * is highlighted and raises its event; aimAt makes the two agree. Spins are made predictable by
 * giving minAngle and maxAngle the same value. A static flag behind ForOnce allows one spin, and
 * opening the wheel screen sets it again.
 */
#include "game/minigames/FortuneWheel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/store/Store.h"
#include "engine/ui/Image.h"
#include "game/core/Consts.h"
#include "game/rewards/SpinArrowCollider.h"
#include "game/rewards/SpinWheel.h"
#include "tests/game/core/SpineFixture.h"
#include "tests/support/TestEngine.h"

using Prizmora::FortuneWheel;

namespace {

// The shipped reward wheel on its own, with the sounds it plays recorded.
struct Wheel {
    testing_support::TestEngine t;
    std::vector<spine_testing::HeardSound> heard;
    engine::GameObject* root = nullptr;
    FortuneWheel* wheel = nullptr;
    int completions = 0;

    Wheel() {
        // The recorder is in place before the wheel exists, so no sound from it is missed. It
        // writes into heard.
        t.engine.system<engine::AudioSystem>().setBackend(std::make_unique<spine_testing::RecordingAudio>(heard));
        root = &t.engine.instantiate("templates/rewards/RewardWheel.json");
        root->getComponent<SpinWheel>()->ShowContent();  // it waits off the screen, inactive, until opened
        t.frames(1);
        wheel = obj("Content/Wheel").getComponent<FortuneWheel>();
        wheel->onRotationComplete.addListener([this] { ++completions; });
    }
    engine::GameObject& obj(const std::string& path) { return root->transform().find(path)->gameObject(); }
    SpinArrowCollider& pointer() { return *obj("Content/Wheel/Pointer").getComponent<SpinArrowCollider>(); }
    // Reports a touch by hand in place of the physics trigger, which fixes the prize before the
    // spin.
    void pointAt(const std::string& prize) { pointer().Touch(obj("Content/Wheel/Rotor/" + prize)); }
    // Sets the spin so the wheel stops with this prize's segment in the middle under the pointer.
    void aimAt(const std::string& prize) {
        int index = 0;
        while (wheel->items[index].id != prize) ++index;
        // Two whole turns and then the middle of the sector, less the angle the wheel already has.
        // For item 1 on a wheel at 0 that is 720 + 67.5 = 787.5, which ends at 67.5, halfway
        // between 45 and 90.
        wheel->minAngle = wheel->maxAngle = 720 + (static_cast<float>(index) + 0.5f) * 45 - restAngle();
        pointAt(prize);
    }
    // The defaults of a wheel nobody configured: 50 degrees a second on a straight line.
    void useDefaults(float angle) {
        wheel->rotationSpeed = 50;
        wheel->spinCurve = engine::AnimationCurve::linear(0, 0, 1, 1);
        wheel->minAngle = wheel->maxAngle = angle;
    }
    int coins() { return t.engine.store().getInt(Consts::AvilableCoins, 0); }
    bool paid() { return obj("Content/PrizePanel").activeSelf(); }
    int timesHeard(const std::string& clip) const {
        int n = 0;
        for (auto& h : heard) n += h.clip == clip;
        return n;
    }
    // The sign and range of an Euler angle are not fixed, so callers that compare full turns wrap
    // it into 0 to 360 first.
    float restAngle() { return engine::eulerFromQuat(wheel->rotationRoot->rotation()).z; }
};

}  // namespace

TEST(FortuneWheelTest, LinearSpinOf720DegreesTakesFourteenPointFourSecondsAndTicksEveryFiveDegrees) {
    Wheel w;
    w.wheel->rotationRoot->setEulerAngles({0, 0, 22.5f});  // the middle of the first item
    w.useDefaults(720);
    w.pointAt("10");
    w.wheel->Spin();
    // 720 degrees at 50 a second take 14.4 seconds, so the payout is checked just before and just
    // after.
    w.t.seconds(14.3f);
    EXPECT_FALSE(w.paid());
    EXPECT_EQ(w.coins(), 0);
    w.t.seconds(0.2f);
    EXPECT_TRUE(w.paid());
    EXPECT_EQ(w.coins(), 10);
    EXPECT_EQ(w.timesHeard("button"), 1);
    // A tick whenever at least 5 degrees have passed since the last, the rest dropped.
    EXPECT_GE(w.timesHeard("wheelTick"), 120);
    // 144 is 720 / 5, a tick at exactly every 5 degrees. A frame turns about 0.83 degrees, so a
    // tick usually comes a little late and the total is lower; 120 stands for one every 6 degrees.
    EXPECT_LE(w.timesHeard("wheelTick"), 144);
    EXPECT_NEAR(w.restAngle(), 22.5f, 0.05f);  // two whole turns
}

TEST(FortuneWheelTest, SectorIsTheFinalAngleOverTheSectorWidth) {
    struct Case {
        float rest, spin;
        int items, index;
    };
    // The sum is wrapped to one turn and divided by 360 / items: 30 + 400 leaves 70, and 70 / 45
    // gives 1; 10 + 700 leaves 350, and 350 / 60 gives 5. An angle right on a border belongs to
    // the next sector, as 90 gives 2.
    for (const Case c :
         {Case{30, 400, 8, 1}, {0, 360, 8, 0}, {0, 359.9f, 8, 7}, {350, 20, 8, 0}, {45, 45, 8, 2}, {0, 1080, 4, 0}, {10, 700, 6, 5}}) {
        SCOPED_TRACE(std::to_string(c.rest) + " + " + std::to_string(c.spin));
        EXPECT_EQ(FortuneWheel::SectorIndex(c.rest, c.spin, c.items), c.index);
    }
}

TEST(FortuneWheelTest, StoppedWheelHighlightsTheChosenItemAndRaisesItsEvent) {
    Wheel w;
    w.wheel->rotationRoot->setEulerAngles({0, 0, 30});
    // 30 + 400 ends at 70 degrees, inside item 1's sector from 45 to 90.
    w.wheel->minAngle = w.wheel->maxAngle = 400;
    int chosen = 0;
    w.wheel->items[1].OnChoosen.addListener([&] { ++chosen; });
    w.pointAt(w.wheel->items[1].id);
    w.wheel->Spin();
    w.t.seconds(12);
    EXPECT_NEAR(w.restAngle(), 70, 0.05f);
    EXPECT_EQ(chosen, 1);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        // Only the chosen item is enlarged; its neighbours must keep their scale.
        EXPECT_NEAR(w.wheel->items[i].image->transform().localScale().x, i == 1 ? 1.1f : 1.0f, 1e-4f);
    }
}

TEST(FortuneWheelTest, WithSoundOffThePrizeIsPaidWithoutTicksClickOrEvent) {
    struct Case {
        const char* soundsOn;
        const char* prize;
        bool audible;
    };
    // As in the settings, an empty value means that sound is on.
    for (const Case c : {Case{"true", "150", true}, Case{"false", "150", false}, Case{"", "10", true}, Case{"false", "200", false}}) {
        SCOPED_TRACE(std::string(c.soundsOn) + " " + c.prize);
        Wheel w;
        w.t.engine.store().setString("SoundsOn", c.soundsOn);
        w.aimAt(c.prize);
        w.wheel->Spin();
        w.t.seconds(30);
        // An item's id is also its worth in coins, so the text is turned into the expected number.
        EXPECT_EQ(w.coins(), std::stoi(c.prize));
        EXPECT_EQ(w.t.engine.store().getInt("RewardedCoinFromSpin"), std::stoi(c.prize));
        EXPECT_EQ(w.timesHeard("button"), c.audible ? 1 : 0);
        EXPECT_EQ(w.timesHeard("wheelTick") > 0, c.audible);
        // The completion event goes with the sounds and is not raised when they are off, so
        // payment must not depend on it.
        EXPECT_EQ(w.completions, c.audible ? 1 : 0);
        EXPECT_TRUE(
            w.t.log().contains(std::string("================ The Player Win : ") + c.prize + "  // ================= From the spin wheel"));
    }
}

TEST(FortuneWheelTest, OneSpinPerArming) {
    Wheel w;
    w.aimAt("20");
    w.wheel->Spin();
    w.t.seconds(1);
    // This press and the one after the stop are both ignored: 20 coins and one click are all that
    // three calls leave.
    w.wheel->Spin();  // during the spin
    w.t.seconds(30);
    w.wheel->Spin();  // after it
    w.t.seconds(30);
    EXPECT_EQ(w.coins(), 20);
    EXPECT_EQ(w.timesHeard("button"), 1);

    // Shown again as part of the interface, it stays spent; the wheel screen opening arms it.
    w.obj("Content/Wheel").setActive(false);
    w.obj("Content/Wheel").setActive(true);
    EXPECT_FALSE(FortuneWheel::ForOnce());
    w.wheel->Spin();
    w.t.seconds(30);
    EXPECT_EQ(w.coins(), 20);
    w.root->getComponent<SpinWheel>()->ShowContent();
    EXPECT_TRUE(FortuneWheel::ForOnce());
    w.aimAt("20");
    w.wheel->Spin();
    w.t.seconds(30);
    EXPECT_EQ(w.coins(), 40);
}

TEST(FortuneWheelTest, TheSegmentUnderThePointerIsPaidAtEveryStopAngle) {
    Wheel w;
    w.wheel->rotationSpeed = 100000;  // stops within a frame or two
    // Segment k's middle sits at 67.5 - 45 k degrees on the wheel at rest and the pointer at 90:
    // the wheel turned by a shows segment round((a - 22.5) / 45) under it. The boundaries are left out.
    for (float stop = 0.25f; stop < 360; stop += 0.5f) {
        if (std::fmod(stop - 22.5f + 360, 45.0f) < 0.5f || std::fmod(stop - 22.5f + 360, 45.0f) > 44.5f) continue;
        SCOPED_TRACE(stop);
        const float rest = w.restAngle();
        // Turns from the present angle to the wanted one, plus a full turn. From 350 to 10 it is
        // 20 + 360 = 380. Adding 720 first keeps the value given to fmod positive.
        const float turn = std::fmod(stop - rest + 720, 360.0f) + 360;
        w.wheel->minAngle = w.wheel->maxAngle = turn;
        // Arms the wheel directly through the returned reference, since each pass needs a spin and
        // the screen is not opened again.
        FortuneWheel::ForOnce() = true;
        // Coins add up over the passes, so each prize is checked as a difference.
        const int before = w.coins();
        w.wheel->Spin();
        w.t.frames(3);
        const float a = w.restAngle();
        ASSERT_NEAR(std::fmod(a + 360, 360.0f), stop, 0.01f);
        const int k = static_cast<int>(std::lround((std::fmod(a + 360, 360.0f) - 22.5f) / 45.0f)) % 8;
        // The segments are the rotor's children in order, and each is named after the coins it
        // pays. At 90 degrees, (90 - 22.5) / 45 is 1.5 and rounds to child 2.
        const std::string under = w.obj("Content/Wheel/Rotor").transform().child(k)->gameObject().name();
        EXPECT_EQ(w.coins() - before, std::stoi(under));
        w.t.seconds(0.3f);  // the highlight of the chosen item
    }
    EXPECT_EQ(w.t.log().count(engine::LogLevel::Warning, "FortuneWheel"), 0);
    EXPECT_EQ(w.t.errors(), 0) << w.t.logText();
}

TEST(FortuneWheelTest, PointerThatTouchedNothingPaysTheSegmentUnderIt) {
    Wheel w;
    w.obj("Content/Wheel/Pointer").setActive(false);            // its trigger can touch nothing
    // On a wheel at 0 these 515 degrees end at 155, and 155 / 45 gives sector 3.
    w.wheel->minAngle = w.wheel->maxAngle = 360 + 45 * 3 + 20;  // item 3
    w.wheel->Spin();
    w.t.seconds(30);
    const std::string prize = w.wheel->items[3].id;
    EXPECT_EQ(w.coins(), std::stoi(prize));
    // The wheel fills in the pointer's prize itself, so code that reads RewardedCoin later finds
    // the one that was paid.
    EXPECT_EQ(w.pointer().RewardedCoin->name(), prize);
    EXPECT_EQ(w.t.errors(), 0) << w.t.logText();
}

TEST(FortuneWheelTest, ItemsAreFoundByIndexAndById) {
    Wheel w;
    // Compares addresses: the lookup must hand out the wheel's own item and not a copy.
    EXPECT_EQ(&w.wheel->GetWheelItem(2), &w.wheel->items[2]);
    EXPECT_EQ(w.wheel->GetWheelItem(w.wheel->items[5].id), &w.wheel->items[5]);
    // An unknown id gives null, so callers have to check the result.
    EXPECT_EQ(w.wheel->GetWheelItem("no such item"), nullptr);
    EXPECT_EQ(w.wheel->items[5].Text(), w.wheel->items[5].text.get());
}
