/*
 * Feeds balls and collisions straight into the handlers of targets in the fixture levels and
 * checks the count of targets left, the win and the celebration around it. CupLevel swaps the
 * LevelServices hooks for recorders, so a test can ask which services a hit called. Nothing flies
 * through the physics: a hit takes effect inside the handler call, and delayed effects are reached
 * by stepping time. Two Cup types meet here: ZCup is the target in a level, and ::Cup is the
 * tournament trophy, which is tested without a level.
 */
#include "game/core/Cup.h"
#include "game/modes/tournament/Cup.h"

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/physics/Collision.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "game/core/BallHolderValues.h"
#include "game/core/FloorDestroyer.h"
#include "game/core/LevelServices.h"
#include "game/core/SetUpLoadedLevel.h"
#include "game/core/Tags.h"
#include "tests/game/core/LevelFixture.h"

using level_testing::Levels;
using ZCup = Tolvan::ZovoDade::Cup;
using State = Tolvan::ZovoDade::GameManager::GameState;

namespace {

// A level loaded with the calls a hit makes into other services recorded.
struct CupLevel : Levels {
    // Names of the service calls in the order they came. Tests clear it before a hit to see that
    // hit's calls alone.
    std::vector<std::string> calls;

    // The hooks are installed before the level loads, so calls made during loading are recorded as
    // well.
    explicit CupLevel(int id) {
        LevelServices::cupHit() = [this] { calls.push_back("cupHit"); };
        LevelServices::setMatchPoint() = [this](bool on) { calls.push_back(on ? "matchPoint" : "noMatchPoint"); };
        LevelServices::positiveWords() = [this] { calls.push_back("positive"); };
        LevelServices::refereePositiveWords() = [this] { calls.push_back("referee"); };
        LevelServices::clapping() = [this] { calls.push_back("clap"); };
        LevelServices::winEmoji() = [this] { calls.push_back("emoji"); };
        LevelServices::showAndChangeScore() = [this](int hit, int of) {
            calls.push_back("score " + std::to_string(hit) + "/" + std::to_string(of));
        };
        loadLevel(id);
    }

    // The name must belong to a child of the level that carries a ZCup, as both lookups are
    // dereferenced unchecked.
    ZCup& target(const std::string& name) { return *level().childByName(name)->getComponent<ZCup>(); }
    // The ball at the launch spot, thrown (not ready) and entering the target's trigger.
    engine::GameObject& throwInto(ZCup& cup, const std::string& tag = "Ball") {
        // Needs a ball at the launch spot. The tag is replaced before the trigger fires, which
        // lets a test pass the same ball off as a coloured or foreign one.
        auto& ball = *balls().ball;
        ball.getComponent<BallHolderValues>()->isReady = false;
        ball.setTag(tag);
        cup.onTriggerEnter(*ball.getComponent<engine::SphereCollider>());
        return ball;
    }
    bool has(const std::string& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }
    // Filled part of the bar, from 0 to 1.
    float fill() { return object("UI/Bar/Fill").getComponent<engine::Image>()->fillAmount; }
};

}  // namespace

TEST(CupTest, PlainCupCountsItsBallAndVanishesWithIt) {
    CupLevel l(1);
    engine::Time::setTimeScale(0.5f);  // slow motion of a match-point throw
    auto& cup = l.target("cupA");
    auto& ball = l.throwInto(cup);
    // The hit itself must restore normal speed, since no frame has run since the throw.
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(l.game().CupsLeft(), 1);
    EXPECT_EQ(l.balls().ballCounter, 2);  // the next ball came from the cup
    // Both objects are only marked for removal at this point, so the references can still be read.
    EXPECT_TRUE(ball.destroyPending());
    EXPECT_TRUE(cup.gameObject().destroyPending());
    EXPECT_TRUE(l.has("cupHit"));
    EXPECT_FALSE(l.has("positive"));  // a plain cup celebrates nothing
}

TEST(CupTest, BasketStaysCountsOneBallAndCelebrates) {
    CupLevel l(3);  // two baskets and a cup
    auto& basket = l.target("basketA");
    l.throwInto(basket);
    l.t.frames(1);
    EXPECT_EQ(l.game().CupsLeft(), 2);
    EXPECT_FALSE(basket.gameObject().destroyPending());
    EXPECT_EQ(l.store().getInt("ScaredBalls"), 1);
    // One basket of three targets fills a third. The share is taken from all targets, cups
    // included.
    EXPECT_FLOAT_EQ(l.fill(), 1.0f / 3);
    EXPECT_EQ(basket.getComponent<engine::MeshRenderer>()->drawColor(), engine::Color(0, 1, 0, 1));
    auto& confetti = *basket.ConfitteObj;
    EXPECT_TRUE(confetti.activeSelf());
    EXPECT_TRUE(l.has("clap") && l.has("emoji") && l.has("positive") && l.has("noMatchPoint"));

    // The basket stays in the level, so it has to remember its hit; otherwise this ball would
    // bring the count down to 1.
    l.throwInto(basket);  // a second ball in the same basket is ignored
    EXPECT_EQ(l.game().CupsLeft(), 2);
    EXPECT_FLOAT_EQ(l.fill(), 1.0f / 3);
    l.t.seconds(2.1f);
    EXPECT_FALSE(confetti.activeSelf());
}

TEST(CupTest, HitThatLeavesOneTargetIsTheMatchPoint) {
    CupLevel l(3);
    l.throwInto(l.target("basketA"));
    EXPECT_FALSE(l.has("referee"));
    // Dropping the first hit's calls matters for the last check, because that hit leaves two
    // targets and may record "positive" itself.
    l.calls.clear();
    l.throwInto(l.target("basketB"));
    EXPECT_EQ(l.game().CupsLeft(), 1);
    EXPECT_TRUE(l.has("matchPoint"));
    EXPECT_TRUE(l.has("referee"));
    EXPECT_FALSE(l.has("positive"));
}

TEST(CupTest, LastBasketWinsAndStillCelebrates) {
    CupLevel l(3);
    l.throwInto(l.target("cup"));
    l.throwInto(l.target("basketA"));
    // From here on the list holds the winning hit alone, so the claps and words below cannot come
    // from basketA.
    l.calls.clear();
    l.throwInto(l.target("basketB"));
    EXPECT_EQ(l.state(), State::Win);
    EXPECT_TRUE(l.has("clap") && l.has("positive"));
    EXPECT_FLOAT_EQ(l.fill(), 2.0f / 3);  // plain cups do not fill the bar
    l.t.seconds(1.6f);
    EXPECT_TRUE(l.winShown());
}

TEST(CupTest, BreakableTargetBreaksAtOnceAndCountsASecondAndAHalfLater) {
    CupLevel l(9);  // a board and a cup
    l.throwInto(l.target("cup"));
    auto& board = l.target("board");
    l.throwInto(board);
    // Still 1 after the cup: the board has been hit but is not counted yet, although its
    // animations and the score call have already happened.
    EXPECT_EQ(l.game().CupsLeft(), 1);
    EXPECT_TRUE(board.getComponent<engine::Animator>()->getBool("Moving"));
    auto& target = *board.gameObject().childByName("Target");
    EXPECT_TRUE(target.getComponent<engine::Animator>()->getBool("HitBool"));
    EXPECT_TRUE(l.t.log().contains("GameEnd win hit target"));
    EXPECT_TRUE(l.has("score 1/2"));
    auto* pieces = l.t.engine.find("Pieces");
    ASSERT_NE(pieces, nullptr);
    EXPECT_EQ(pieces->transform().position(), target.transform().position());
    EXPECT_NEAR(pieces->transform().eulerAngles().y, 30, 1e-3f);

    // Timeline from the hit: at 1.45 s the board is uncounted, at 1.55 s it is counted and the
    // level won, at 2.95 s the win screen is still closed and at 3.15 s it is open. That is about
    // 1.5 s for the break plus another 1.5 s from the win to its screen.
    l.t.seconds(1.45f);
    EXPECT_EQ(l.game().CupsLeft(), 1);
    EXPECT_FALSE(l.balls().ball);  // the board took the thrown ball
    l.t.seconds(0.1f);
    EXPECT_EQ(l.game().CupsLeft(), 0);
    EXPECT_EQ(l.state(), State::Win);
    EXPECT_TRUE(l.balls().ball);  // and the next one is out, or the level would hang
    l.t.seconds(1.4f);
    EXPECT_FALSE(l.winShown());
    l.t.seconds(0.2f);  // three seconds after the hit
    EXPECT_TRUE(l.winShown());
}

TEST(CupTest, CanOfBallsFallsOnceToTheBallOrTheGround) {
    struct Case {
        const char* firstTag;
        int cupsLeft;
    } cases[] = {{"Ball", 1}, {"Ground", 1}, {"Untagged", 2}};
    // Each case loads a fresh level with two targets left, so 1 means the can counted and 2 means
    // it was ignored.
    for (auto c : cases) {
        SCOPED_TRACE(c.firstTag);
        CupLevel l(10);
        auto& can = l.target("can");
        auto& other = l.t.engine.createObject("Other");
        other.setTag(c.firstTag);
        engine::Collision hit;
        hit.gameObject = &other;
        can.onCollisionEnter(hit);
        // The repeated contact must not count again, or the first two cases would end at 0.
        can.onCollisionEnter(hit);
        EXPECT_EQ(l.game().CupsLeft(), c.cupsLeft);
        l.t.seconds(1.05f);
        // Compares two conditions: the can is gone after about a second exactly when it counted.
        EXPECT_EQ(l.t.engine.find("Main/Level/Can/can") == nullptr, c.cupsLeft == 1);
    }
}

TEST(CupTest, WrongColourIsTurnedAwayAndTheRightOneIsBookedAgainstItsSlot) {
    CupLevel l(7);
    auto& s = *SetUpLoadedLevel::inst();
    auto& blue = l.target("basketBlue");
    // Ball0 does not match this basket, which the log names Basket1, so the count stays at 2 and
    // one error is logged.
    l.throwInto(blue, "Ball0");
    EXPECT_EQ(l.game().CupsLeft(), 2);
    EXPECT_TRUE(l.t.log().contains("Other Ball0 // basket Basket1"));
    EXPECT_EQ(l.t.log().count(engine::LogLevel::Error, "Out the net in multiColor level"), 1);

    l.throwInto(l.target("basketRed"), "Ball0");
    EXPECT_EQ(l.game().CupsLeft(), 1);
    EXPECT_TRUE(s.firstBallIn);
    EXPECT_FALSE(s.secondBallIn);
    auto* dummy = l.t.engine.findWithTag(Tags::DummyBallColored);
    // The accepted ball is represented by a dummy, and the same object must sit in slot 0 of both
    // lists. The second slot stays open for the other colour.
    EXPECT_EQ(s.BallsUsed[0].get(), dummy);
    EXPECT_EQ(s.GoalBaskets[0].get(), dummy);
    EXPECT_EQ(l.balls().ball->tag(), "Ball1");  // only blue is left to play
}

TEST(CupTest, OnlyTheExactBallTagCountsOutsideColouredLevels) {
    // Ball0 and MachineBall both contain "Ball", so comparing only part of the tag would wrongly
    // count them.
    for (const char* tag : {"Ball0", "MachineBall", "Untagged"}) {
        SCOPED_TRACE(tag);
        CupLevel l(1);
        l.throwInto(l.target("cupA"), tag);
        EXPECT_EQ(l.game().CupsLeft(), 2);
    }
}

TEST(CupTest, FloorTrapRemovesBallsTwoSecondsAfterTheyFallIn) {
    Levels l;
    l.loadLevel(2);
    auto& trap = l.t.engine.createObject("Trap").addComponent<FloorDestroyer>();
    auto& ball = *l.balls().ball;
    auto& prop = l.t.engine.createObject("Prop");
    auto& propCollider = prop.addComponent<engine::SphereCollider>();
    trap.onTriggerEnter(*ball.getComponent<engine::SphereCollider>());
    trap.onTriggerEnter(propCollider);
    l.t.seconds(1.9f);
    EXPECT_FALSE(ball.destroyPending());
    l.t.seconds(0.2f);
    // Looked up by tag because the ball reference is no longer valid once the object is destroyed.
    // The prop went into the same trap without a ball's tag and has to survive.
    EXPECT_EQ(l.t.engine.findWithTag("Ball"), nullptr);
    EXPECT_NE(l.t.engine.find("Prop"), nullptr);
}

TEST(CupTest, TournamentCupShowsOneVariantPerTournamentInTurn) {
    for (int played : {0, 1, 2, 3, 7}) {
        SCOPED_TRACE(played);
        testing_support::TestEngine t;
        t.engine.store().setInt("Tournament", played);
        auto& trophy = t.engine.createObject("Trophy");
        // The trophy stays inactive while its variants are added, so that it is switched on with
        // the list complete.
        trophy.setActive(false);
        auto& cup = trophy.addComponent<::Cup>();
        for (int i = 0; i < 3; ++i) cup.cups.emplace_back(t.engine.createObject("Variant" + std::to_string(i), &trophy.transform()));
        trophy.setActive(true);
        // The number of tournaments played wraps around the three variants: 2 shows the third, 3
        // the first again, and 7 the second.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(cup.cups[i]->activeSelf(), i == played % 3) << i;
    }
}
