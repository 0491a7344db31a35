/*
 * Hits targets in real levels and checks what follows: a cue for each kind of target, a puff for a
 * plain cup and a swelling counter when its text changes. Each test builds a level whose audio
 * backend writes started sounds into one shared list, calls a target's trigger or collision
 * handler directly, then steps frames where the effect needs time. Cues are counted by clip name
 * from that list, so a fresh level also means a fresh count.
 */
#include "game/presentation/HitFeedback.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/Collision.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/BallHolderValues.h"
#include "game/core/Cup.h"
#include "game/presentation/ScorePop.h"
#include "game/presentation/SoundCues.h"
#include "tests/game/core/LevelFixture.h"
#include "tests/game/core/SpineFixture.h"

using ZCup = Tolvan::ZovoDade::Cup;

namespace {

// A fixture level with the cue player and the hit feedback of the game scene beside it, and
// every sound the engine starts written down.
struct FeedbackLevel : level_testing::Levels {
    std::vector<spine_testing::HeardSound> heard;

    // The recording backend and the sound switch are set before the level loads, so sounds started
    // while loading are recorded too and whatever reads the switch then sees the chosen value.
    // With soundOn true nothing is stored, and the tests run on the default setting.
    explicit FeedbackLevel(int id, bool soundOn = true) {
        t.engine.system<engine::AudioSystem>().setBackend(std::make_unique<spine_testing::RecordingAudio>(heard));
        if (!soundOn) store().setString("SoundsOn", "false");
        loadLevel(id);
        auto& cues = t.engine.createObject("SoundCues");
        cues.addComponent<engine::AudioSource>();
        cues.addComponent<SoundCues>();
        cues.addComponent<HitFeedback>();
    }
    ZCup& target(const std::string& name) { return *level().childByName(name)->getComponent<ZCup>(); }
    void throwInto(ZCup& cup) {
        auto& ball = *balls().ball;
        // The ball is marked as no longer ready, then handed straight to the cup's trigger, so no
        // flight has to be simulated.
        ball.getComponent<BallHolderValues>()->isReady = false;
        cup.onTriggerEnter(*ball.getComponent<engine::SphereCollider>());
    }
    int heardOf(const std::string& clip) const {
        int n = 0;
        for (auto& h : heard) n += h.clip == clip;
        return n;
    }
    // Gives null both when there is no puff and when one is already marked for destruction, so a
    // puff on its way out counts as gone.
    engine::ParticleSystem* puff() {
        auto* p = t.engine.find("Puff");
        return p && !p->destroyPending() ? p->getComponent<engine::ParticleSystem>() : nullptr;
    }
};

}  // namespace

TEST(HitFeedbackTest, EachTargetKindIsHeardInTheFrameOfItsHit) {
    struct Case {
        int level;
        const char* target;
        const char* cue;
    } cases[] = {{1, "cupA", "cup"}, {3, "basketA", "basket"}, {9, "board", "break"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cue);
        FeedbackLevel l(c.level);
        l.throwInto(l.target(c.target));
        EXPECT_EQ(l.heardOf(c.cue), 1);  // started at once, not a frame later
        for (const char* other : {"cup", "basket", "break", "can"})
            if (std::string(other) != c.cue) {
                EXPECT_EQ(l.heardOf(other), 0) << other;
            }
    }
    FeedbackLevel l(10);
    auto& ground = l.t.engine.createObject("Floor");
    ground.setTag("Ground");
    engine::Collision hit;
    hit.gameObject = &ground;
    l.target("can").onCollisionEnter(hit);
    // The same collision again: the count below must stay at 1, not reach 2.
    l.target("can").onCollisionEnter(hit);
    EXPECT_EQ(l.heardOf("can"), 1);
}

TEST(HitFeedbackTest, PlainCupLeavesAShortPuffWhereItStood) {
    FeedbackLevel l(1);
    auto& cup = l.target("cupA");
    // Copied before the hit, so the check below does not depend on what the hit does to the cup.
    const auto where = cup.transform().position();
    l.throwInto(cup);
    l.t.frames(2);
    auto* puff = l.puff();
    ASSERT_NE(puff, nullptr);
    EXPECT_GT(puff->particleCount(), 10);
    EXPECT_NEAR(glm::distance(puff->transform().position(), where + engine::Vec3(0, 0.45f, 0)), 0, 1e-4f);
    l.t.seconds(1.1f);
    EXPECT_EQ(l.puff(), nullptr);

    // A basket stays where it is: no puff.
    FeedbackLevel b(3);
    b.throwInto(b.target("basketA"));
    b.t.frames(2);
    EXPECT_EQ(b.puff(), nullptr);
}

TEST(HitFeedbackTest, SoundSwitchOffSilencesCuesAndPressesButNotThePuff) {
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        FeedbackLevel l(1, on);
        l.throwInto(l.target("cupA"));
        auto& button = l.t.engine.createObject("Button").addComponent<engine::Button>();
        EXPECT_TRUE(button.click());
        l.t.frames(2);
        EXPECT_EQ(l.heardOf("cup"), on ? 1 : 0);
        EXPECT_EQ(l.heardOf("button"), on ? 1 : 0);
        // Checked with the switch on and off: only sound depends on it.
        EXPECT_NE(l.puff(), nullptr);
    }
}

// A counter's change pops it once (and rings its cue), its first text and repeats do not.
TEST(ScorePopTest, OnlyAChangedCounterSwellsAndSettles) {
    FeedbackLevel l(1);
    auto& counter = l.t.engine.createObject("Counter");
    auto& text = counter.addComponent<engine::Text>();
    text.text = "0";
    auto& pop = counter.addComponent<ScorePop>();
    pop.cue = "coin";
    // These frames let the pop take "0" as its starting text, which must neither swell nor ring.
    l.t.frames(3);
    EXPECT_EQ(counter.transform().localScale().x, 1);
    EXPECT_EQ(l.heardOf("coin"), 0);
    text.text = "20";
    l.t.frames(9);  // mid-pop
    EXPECT_GT(counter.transform().localScale().x, 1.15f);
    EXPECT_EQ(l.heardOf("coin"), 1);
    // By 29 frames after the change the scale must be exactly 1 again, with no second cue.
    l.t.frames(20);
    EXPECT_EQ(counter.transform().localScale().x, 1);
    EXPECT_EQ(l.heardOf("coin"), 1);
}
