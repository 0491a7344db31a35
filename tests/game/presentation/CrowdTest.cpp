/*
 * Checks the spectators around the court: where they sit, how they cheer, idle and flinch, and
 * which emojis and dancers appear. A fixture loads the game's own scene for a chosen environment
 * and level and reads the crowd's state from positions, scales, animator states and sounds. Most
 * tests then trigger an event and sample that state at times just before and after it should
 * change. The seating check is shared by the test of single environments and the one that changes
 * levels, so a reseated crowd is held to the same rules as a new one.
 */
#include "game/presentation/GoalScoredManager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/LevelServices.h"
#include "game/presentation/CharachterController.h"
#include "game/presentation/CrowdOnCourtManager.h"
#include "game/presentation/CrowdRandomEmojes.h"
#include "game/presentation/CrowdStand.h"
#include "game/presentation/SoundManager.h"
#include "game/shooting/ShotServices.h"
#include "tests/game/core/LevelFixture.h"
#include "tests/support/ParamName.h"

using level_testing::Levels;

namespace {

// The game's own Game scene at an ordinary level, in one environment.
struct Crowd : Levels {
    explicit Crowd(int environment = 0, int level = 2) : Levels(1, std::filesystem::path()) {
        // Stored before the level is loaded, because loading picks the stand that goes with this
        // environment.
        store().setInt("CurrentEnvironmentCounter", environment);
        loadLevel(level);
        t.frames(2);
    }
    GoalScoredManager& crowd() { return *GoalScoredManager::inst(); }
    CrowdRandomEmojes& emojis() { return *CrowdRandomEmojes::inst(); }
    // The stand of the environment on show.
    CrowdStand& stand() {
        auto* s = t.engine.findObjectOfType<CrowdStand>();
        // An exception fails the test with a clear message, where a null reference would crash the
        // whole run.
        if (!s) throw std::runtime_error("no stand on show");
        return *s;
    }
    bool cheers() { return stand().crowdAnimator().isInState("Cheer"); }
    // Spectators away from their resting pose.
    int moving() {
        // A spectator counts once, however many of its parts have moved. The comparison is exact,
        // so a pose must be put back to its very resting values, not just close to them.
        int n = 0;
        for (const auto& s : stand().seats())
            n += s.figure->localPosition() != s.figureAt || s.arms->localPosition() != s.armsAt || s.arms->localScale() != s.armsScale ||
                 s.head->localRotation() != engine::Quat(1, 0, 0, 0);
        return n;
    }
    int emojisShown() {
        int n = 0;
        // Emojis are shown and hidden by scale, so a sprite scaled to almost nothing counts as
        // hidden.
        for (auto& r : emojis().spriteRenderer) n += r->transform().localScale().x > 0.001f;
        return n;
    }
    bool soundPlaying() {
        for (auto& c : SoundManager::inst()->CrowdCheerssSound)
            if (c->isPlaying()) return true;
        return false;
    }
};

}  // namespace

namespace {

// Every spectator sits on an active tier of the stand on show: hips on its top, just behind its
// middle, facing the court, at rest and calm; the stands of the other environments are never
// filled, and no spectator is left about but those seated.
void expectSeated(Crowd& c) {
    auto& stand = c.stand();
    // The lower bounds on seats and tiers keep the loop below from passing on an empty or
    // half-built stand.
    EXPECT_GE(stand.seats().size(), 30u);
    std::vector<const engine::Transform*> tiers;
    for (auto* t : stand.transform().children())
        if (t->gameObject().name().rfind("Tier", 0) == 0 && t->gameObject().activeSelf()) tiers.push_back(t);
    ASSERT_GE(tiers.size(), 4u);
    const engine::Mat4 standToWorld = stand.transform().localToWorld();
    for (const auto& s : stand.seats()) {
        const auto& spectator = *s.figure->parent();
        ASSERT_TRUE(spectator.gameObject().activeInHierarchy());
        // The seat is brought into the stand's own space, so the same check works wherever an
        // environment places and turns its stand.
        const engine::Vec3 at = glm::inverse(standToWorld) * engine::Vec4(spectator.position(), 1);
        // The tier is found by depth: the spectator's z less the stand's back offset must equal
        // the tier's own z.
        const engine::Transform* on = nullptr;
        for (auto* t : tiers)
            if (std::abs(at.z - stand.backOffset - t->localPosition().z) < 1e-4f) on = t;
        ASSERT_NE(on, nullptr) << "a spectator off every tier at z " << at.z;
        // The tier's position is its middle, so half its height is added: a middle at 0.5 with a
        // height of 0.4 gives a top at 0.7.
        const float top = on->localPosition().y + on->gameObject().getComponent<engine::MeshRenderer>()->size.y / 2;
        EXPECT_NEAR(at.y, top, 1e-4f) << on->gameObject().name();
        EXPECT_NE(on, tiers.front()) << "the front tier is a footrest";
        // Seats spread over the span and are then shifted at random, so one at the end may lie up
        // to randomPos beyond it.
        EXPECT_LE(std::abs(at.x), stand.span / 2 + stand.randomPos + 1e-4f);
        EXPECT_EQ(spectator.rotation(), stand.transform().rotation());
        EXPECT_EQ(s.figure->localPosition(), s.figureAt);
        auto& calm = spectator.gameObject();
        EXPECT_FALSE(calm.getComponent<engine::Animator>()->enabled()) << "no flinch carried over";
        EXPECT_LE(calm.getComponent<CharachterController>()->EmojiSprite->transform().localScale().x, 0.001f) << "no face carried over";
        // A ball meets the spectator where it sits.
        const auto* body = calm.getComponent<engine::BoxCollider>();
        ASSERT_NE(body, nullptr);
        // Asks the physics world with a tiny sphere at the collider's centre. A spectator moved
        // without its collider would look right but fail here.
        const auto near = engine::Physics::overlapSphere(engine::Vec3(spectator.localToWorld() * engine::Vec4(body->center(), 1)), 0.01f);
        EXPECT_NE(std::find(near.begin(), near.end(), body), near.end()) << "a collider left off its seat";
    }
    int elsewhere = 0;
    for (auto* other : c.t.engine.findObjectsOfType<CrowdStand>(true))
        elsewhere += other != &stand ? static_cast<int>(other->seats().size()) : 0;
    EXPECT_EQ(elsewhere, 0);
    int shown = 0;
    // Counts the spectators on show across the whole scene. More than the seats hold would mean
    // that some were left behind by an earlier level.
    for (auto* s : c.t.engine.findObjectsOfType<CharachterController>()) shown += s->gameObject().activeInHierarchy();
    EXPECT_EQ(shown, static_cast<int>(stand.seats().size()));
}

}  // namespace

class CrowdStandsTest : public testing::TestWithParam<int> {};

TEST_P(CrowdStandsTest, SpectatorsSitOnTheTiersFacingTheCourt) {
    // The test parameter is the environment, so the seating rules are checked on each of the four
    // stands.
    Crowd c(GetParam());
    expectSeated(c);
}
INSTANTIATE_TEST_SUITE_P(EveryEnvironment, CrowdStandsTest, testing::Values(0, 1, 2, 3));

TEST(CrowdTest, AGoalSetsTheCrowdCheeringWithItsSoundAndFourSecondsLaterItIsIdleAgain) {
    Crowd c;
    const int all = static_cast<int>(c.stand().seats().size());
    EXPECT_FALSE(c.cheers());
    c.crowd().GoalScored_CrowdAnimations_Clapping();
    c.t.frames(2);
    EXPECT_TRUE(c.cheers());
    EXPECT_EQ(c.moving(), all) << "every spectator claps or jumps";
    EXPECT_TRUE(c.soundPlaying());
    // Together with the two frames before, this samples just short of four seconds; the next 0.2 s
    // carries it just past.
    c.t.seconds(3.9f);
    EXPECT_TRUE(c.cheers());
    c.t.seconds(0.2f);
    EXPECT_FALSE(c.cheers());
    EXPECT_FALSE(c.soundPlaying());
    // The idle crowd lets a few spectators look about, so a limit is checked and not complete
    // stillness.
    EXPECT_LE(c.moving(), 6) << "back in their seats but for a few looking about";
}

TEST(CrowdTest, AGoalJustBeforeTheWinLeavesTheCrowdCheering) {
    Crowd c;
    // Without looping, a clip could run out by itself and the silence would look as if the sound
    // had been stopped.
    for (auto& s : SoundManager::inst()->CrowdCheerssSound) s->loop = true;  // to see that nobody stops it
    c.crowd().GoalScored_CrowdAnimations_Clapping();
    c.t.seconds(1);
    c.game().GameWin();
    // The win comes one second into the cheer, so this ends five seconds after the goal, past the
    // point where an ordinary cheer is over.
    c.t.seconds(4);
    ASSERT_TRUE(c.winShown());
    EXPECT_TRUE(c.cheers());
    EXPECT_TRUE(c.soundPlaying());
}

// Idle spectators cost next to nothing: a few look about at a time, and none has a live animator.
TEST(CrowdTest, AnIdleCrowdMovesOnlyAFewSpectatorsAtATime) {
    Crowd c;
    int most = 0, ever = 0;
    // Each frame is sampled, so even a short moment with too many spectators moving would be
    // caught. The highest count must stay within 6, and at least one frame must show movement, or
    // a frozen crowd would pass.
    for (int i = 0; i < 60 * 6; ++i) {
        c.t.frames(1);
        most = std::max(most, c.moving());
        ever += c.moving() > 0;
    }
    EXPECT_GT(ever, 0) << "an idle crowd is not frozen";
    EXPECT_LE(most, 6);
    for (const auto& s : c.stand().seats()) EXPECT_FALSE(s.figure->parent()->gameObject().getComponent<engine::Animator>()->enabled());
}

TEST(CrowdTest, HitsAndMissesPopEmojisOverTheCrowdThatGrowStayAndGo) {
    for (const bool hit : {true, false}) {
        Crowd c;
        hit ? c.emojis().ShowRandomWinEmoji() : c.emojis().ShowRandomLoseEmoji();
        c.t.frames(1);
        EXPECT_EQ(c.emojisShown(), 0) << "each grows after 0.1 s";
        // Past the 0.1 s delay and the growth, but before they shrink: those on show must have
        // reached their full scale.
        c.t.seconds(0.45f);
        EXPECT_GE(c.emojisShown(), 1);
        // The sprite of each emoji shown must come from the list for this outcome, so a miss
        // cannot bring up a happy face.
        const auto& list = hit ? c.emojis().Win_EmojiSprites : c.emojis().Lose_EmojiSprites;
        for (auto& r : c.emojis().spriteRenderer)
            if (r->transform().localScale().x > 0.001f) {
                EXPECT_NE(std::find(list.begin(), list.end(), r->sprite), list.end()) << r->sprite;
                EXPECT_NEAR(r->transform().localScale().x, CrowdRandomEmojes::kShownScale, 1e-4f);
            }
        // Brings the time since the burst to about 1.95 s, just past the 1.8 s it lasts.
        c.t.seconds(1.5f);
        EXPECT_EQ(c.emojisShown(), 0) << "gone 1.8 s after the burst";
    }
}

TEST(CrowdTest, TheLevelsHitsAndMissesReachTheCrowd) {
    Crowd c;
    // Goes through the hooks the level uses instead of calling the managers, so it also proves
    // that the managers have registered themselves.
    LevelServices::call(LevelServices::clapping(), "GoalScoredManager error");
    LevelServices::call(LevelServices::winEmoji(), "CrowdRandomEmojes error");
    c.t.seconds(0.5f);
    EXPECT_TRUE(c.cheers());
    EXPECT_GE(c.emojisShown(), 1);
    // The winning emojis are gone well within these four seconds, so those found afterwards come
    // from the miss.
    c.t.seconds(4);
    LevelServices::call(ShotServices::loseEmoji(), "CrowdRandomEmojes error");
    c.t.seconds(0.5f);
    const auto& sad = c.emojis().Lose_EmojiSprites;
    int shown = 0;
    for (auto& r : c.emojis().spriteRenderer)
        if (r->transform().localScale().x > 0.001f) {
            ++shown;
            EXPECT_NE(std::find(sad.begin(), sad.end(), r->sprite), sad.end()) << r->sprite;
        }
    EXPECT_GE(shown, 1);
}

TEST(CrowdTest, AStruckSpectatorFlinchesOncePerHitAndPullsAFace) {
    Crowd c;
    auto& spectator = *c.stand().seats().front().figure->parent();
    auto& flinch = *spectator.gameObject().getComponent<engine::Animator>();
    auto* face = spectator.gameObject().getComponent<CharachterController>()->EmojiSprite.get();
    // A ball flying in from the court at chest height, glancing off once.
    auto throwAt = [&] {
        auto& ball = c.t.engine.instantiate("templates/match/match_ball.json");
        // The ball starts 1.2 in front of the spectator and flies at 8 per second, so it arrives
        // after about 0.15 s, well before the check at 0.4 s.
        ball.transform().setPosition(spectator.position() + engine::Vec3(0, 0.6f, -1.2f));
        ball.getComponent<engine::Rigidbody>()->setVelocity(engine::Vec3(0, 0, 8));
    };
    throwAt();
    c.t.seconds(0.4f);
    EXPECT_TRUE(flinch.isInState("Flinch"));
    EXPECT_EQ(face->sprite, "angry");
    EXPECT_GT(face->transform().localScale().x, 0.001f);
    // This makes 2.8 s since the throw. The hit came about 0.15 s after the throw, so the 2.5 s of
    // flinching and anger are over by now.
    c.t.seconds(2.4f);
    EXPECT_TRUE(flinch.isInState("Seated")) << "back 2.5 s after the hit";
    int flinches = 0;
    bool was = false;
    throwAt();
    for (int i = 0; i < 60 * 3; ++i) {
        c.t.frames(1);
        const bool now = flinch.isInState("Flinch");
        // Counts the moments the flinch begins, not the frames it lasts. A ball that touches twice
        // and starts it anew would give 2.
        flinches += now && !was;
        was = now;
    }
    EXPECT_EQ(flinches, 1);
    // A quaternion and its negative are the same rotation, hence the absolute value. The limit
    // allows a tilt of about 1.6 degrees.
    EXPECT_GT(std::abs(glm::dot(spectator.rotation(), engine::Quat(1, 0, 0, 0))), 0.9999f) << "sits straight again";
}

// The spectators of one level are seated again in the next, whatever the environment; one struck
// by a ball (still angry and flinching when the level ends) is not among them.
TEST(CrowdTest, EveryLevelChangeSeatsACalmCrowdOnTheStandOnShow) {
    Crowd c;
    auto& struck = *c.stand().seats().front().figure->parent();
    auto& ball = c.t.engine.instantiate("templates/match/match_ball.json");
    ball.transform().setPosition(struck.position() + engine::Vec3(0, 0.6f, -1.2f));
    ball.getComponent<engine::Rigidbody>()->setVelocity(engine::Vec3(0, 0, 8));
    c.t.seconds(0.4f);
    // Makes sure the ball did hit; otherwise the level changes below would prove nothing about a
    // struck spectator.
    ASSERT_TRUE(struck.gameObject().getComponent<CharachterController>()->struck());
    // The level also ends in the middle of a cheer, so raised arms and jumps must be cleared as
    // well as the flinch.
    c.crowd().GoalScored_CrowdAnimations_Clapping();
    c.t.frames(2);
    ASSERT_GT(c.moving(), 0);
    // The order includes staying in the same environment (0 to 0, 3 to 3), moving between
    // different ones and coming back to the first.
    for (const int environment : {0, 0, 2, 1, 3, 3, 0}) {
        SCOPED_TRACE("environment " + std::to_string(environment));
        c.store().setInt("CurrentEnvironmentCounter", environment);
        // Level 17 is one that brings dancers on, so the seating is also checked with them about.
        c.loadLevel(environment == 3 ? 17 : 2);
        c.t.frames(2);
        expectSeated(c);
        EXPECT_EQ(c.moving(), 0);
        // A failed assertion inside expectSeated leaves only that function, so the loop has to
        // stop itself before it works on a broken stand.
        if (HasFatalFailure()) return;
    }
    // A cheer after all the changes shows that the crowd's animation still drives the spectators
    // now seated, not those of an earlier level.
    c.crowd().GoalScored_CrowdAnimations_Clapping();
    c.t.frames(2);
    EXPECT_EQ(c.moving(), static_cast<int>(c.stand().seats().size())) << "the seated crowd cheers";
}

TEST(CrowdTest, DancersComeOnlyWhereTheLevelAsksAndMatchTheEnvironment) {
    struct Case {
        int level;
        int environment;
        const char* dancer;  // empty: none
    };
    // Level 2 has no dancers. Level 17 has them, and their kind follows the environment: 3 gets
    // the park dancer, while 7, beyond the four stands tested above, gets the court dancer just as
    // 0 does.
    for (const Case k : {Case{2, 0, ""}, Case{17, 0, "CourtDancer1"}, Case{17, 3, "ParkDancer1"}, Case{17, 7, "CourtDancer1"}}) {
        Levels l(1, std::filesystem::path());
        l.store().setInt("CurrentEnvironmentCounter", k.environment);
        l.loadLevel(k.level);
        l.t.seconds(0.5f);
        int shown = 0;
        for (auto* d : l.object("Main/Crowd/Dancers").transform().children()) {
            shown += d->gameObject().activeSelf();
            // An active dancer holds exactly one character and an inactive one none, so levels
            // without dancers do not pay for building them.
            EXPECT_EQ(d->childCount(), d->gameObject().activeSelf() ? 1 : 0) << "a dancer's character is built when it comes on";
        }
        SCOPED_TRACE("level " + std::to_string(k.level) + " environment " + std::to_string(k.environment));
        if (!*k.dancer) {
            EXPECT_EQ(shown, 0);
            continue;
        }
        EXPECT_GE(shown, 1);
        // Others may come on too, so the test asks for the expected dancer by name instead of an
        // exact number.
        EXPECT_TRUE(l.object(std::string("Main/Crowd/Dancers/") + k.dancer).activeSelf());
    }
}
