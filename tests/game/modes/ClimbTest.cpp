#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>

#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/modes/climb/Player.h"
#include "game/modes/climb/TimerManager.h"
#include "game/presentation/CameraController.h"
#include "tests/game/modes/ClimbFixture.h"
#include "tests/support/ScratchDir.h"

using climb_testing::Climb;
using climb_testing::kFirstClimb;
using engine::Vec3;
using State = Tolvan::ZovoDade::GameManager::GameState;

namespace {

constexpr int kCatalogueSize = 44;

float yawOf(const engine::Transform& t) {
    const Vec3 f = t.rotation() * Vec3(0, 0, 1);
    return glm::degrees(std::atan2(f.x, f.z));
}

float turn(float from, float to) {
    float d = to - from;
    while (d > 180) d -= 360;
    while (d <= -180) d += 360;
    return d;
}

// The first seed (from 1 up) whose replayed climb draws this goal.
Climb* climbWithGoal(int option, std::unique_ptr<Climb>& holder) {
    for (std::uint32_t seed = 1; seed < 200; ++seed) {
        holder.reset();  // one engine at a time
        holder = std::make_unique<Climb>(seed, kFirstClimb, kCatalogueSize + 1);
        if (holder->climb().RandomOption == option) return holder.get();
    }
    return nullptr;
}

}  // namespace

// The tower's shape over many draws: the base and one racket per step, balls never on the first
// racket nor on two in a row, pads never on the first nor the top three, steps within their range.
TEST(ClimbTest, TowersOfEverySizeKeepTheirRules) {
    for (const int size : {4, 25, 50}) {
        for (std::uint32_t seed = 1; seed <= 12; ++seed) {
            SCOPED_TRACE("size " + std::to_string(size) + ", seed " + std::to_string(seed));
            Climb c(seed);
            auto& gen = *c.level().getComponent<LevelGenerator>();
            auto& fresh = c.t.engine.createObject("FreshTower");
            gen.parent = &fresh.transform();
            gen.size = size;
            gen.Build();
            std::vector<Platform*> rackets;
            for (auto* child : fresh.transform().children())
                if (auto* p = child->gameObject().getComponent<Platform>()) rackets.push_back(p);
            ASSERT_EQ(static_cast<int>(rackets.size()), size + 1);
            const float top = gen.startHeight + static_cast<float>(size) * gen.yOffset;
            EXPECT_NEAR(gen.finishLine->localPosition().y, top, 1e-4f);
            EXPECT_EQ(gen.finishLine->parent(), &fresh.transform());
            EXPECT_NEAR(gen.pole->localScale().y, top, 1e-4f);
            EXPECT_FALSE(rackets[0]->diamond || rackets[0]->hasBouncePad) << "the base";
            EXPECT_NEAR(std::abs(turn(yawOf(rackets[0]->transform()), yawOf(fresh.transform()))), 180, 1e-3f);
            for (int i = 0; i < size; ++i) {
                const Platform& p = *rackets[static_cast<std::size_t>(i) + 1];
                EXPECT_NEAR(p.transform().localPosition().y, gen.startHeight + static_cast<float>(i + 1) * gen.yOffset, 1e-4f);
                const bool below = i > 0 && rackets[static_cast<std::size_t>(i)]->diamond;
                EXPECT_FALSE(p.diamond && (i == 0 || below)) << "racket " << i;
                EXPECT_FALSE(p.hasBouncePad && (i == 0 || i >= size - 3)) << "racket " << i;
                EXPECT_FALSE(p.diamond && p.hasBouncePad);
                if (i == size - 1) continue;
                const float step = std::abs(turn(yawOf(p.transform()), yawOf(rackets[static_cast<std::size_t>(i) + 2]->transform())));
                const int low = i == 0 ? (gen.rotationMin + gen.rotationMax) / 2 : gen.rotationMin;
                EXPECT_GE(step, low - 1e-3f) << "racket " << i;
                EXPECT_LT(step, gen.rotationMax - 1 + 1e-3f) << "racket " << i;
            }
        }
    }
}

// The same seed builds the same tower: a run can be replayed.
TEST(ClimbTest, TheSeedDecidesTheTower) {
    auto layout = [](std::uint32_t seed) {
        Climb c(seed);
        std::vector<std::tuple<int, bool, bool>> out;
        for (auto* p : c.rackets()) out.emplace_back(static_cast<int>(std::lround(yawOf(p->transform()))), p->diamond, p->hasBouncePad);
        return out;
    };
    EXPECT_EQ(layout(5), layout(5));
    EXPECT_NE(layout(5), layout(6));
}

TEST(ClimbTest, AGoalIsDrawnOnlyOnceTheCatalogueHasBeenPlayed) {
    Climb first(1, kFirstClimb, kCatalogueSize);
    EXPECT_EQ(first.climb().RandomOption, 0);
    EXPECT_FALSE(EGGGameManager::GeneratedRandomObteon());
    EXPECT_EQ(first.climb().totalHeight, 15);
    EXPECT_EQ(first.text("Main/Level/Level26/ClimbUI/SpeechBubble/Label"), "Hold To Rotate -- Reach the top!");
    EXPECT_EQ(first.t.logText().find("***********rand"), std::string::npos);

    Climb later(1, kFirstClimb, kCatalogueSize + 1);
    EXPECT_GE(later.climb().RandomOption, 1);
    EXPECT_LE(later.climb().RandomOption, 4);
    EXPECT_TRUE(EGGGameManager::GeneratedRandomObteon());
    EXPECT_NE(later.t.logText().find("***********rand" + std::to_string(later.climb().RandomOption)), std::string::npos);
}

// The climb's own bar beside its progress names the level being played and the next, as the play
// screen's bar over it does, on a first pass and on a replay past the catalogue.
TEST(ClimbTest, TheClimbsBarNamesTheSameLevelsAsThePlayScreen) {
    const struct { int id, number; } cases[] = {{kFirstClimb, kFirstClimb}, {30, 30}, {42, 42}, {kFirstClimb, 70}};
    for (const auto& c : cases) {
        Climb climb(1, c.id, c.number);
        climb.t.frames(2);
        const auto& m = climb.climb();
        ASSERT_TRUE(m.leftText && m.rightText) << c.id;
        EXPECT_EQ(m.leftText->text, climb.text("UI/PlayScreen/LevelProgressBar/CurrentLevel/Number")) << c.id << " as " << c.number;
        EXPECT_EQ(m.rightText->text, climb.text("UI/PlayScreen/LevelProgressBar/NextLevel/Number")) << c.id << " as " << c.number;
        EXPECT_EQ(m.leftText->text, std::to_string(c.number)) << c.id << " as " << c.number;
    }
}

TEST(ClimbTest, EachGoalSetsItsTowerAndItsBubble) {
    struct Case {
        int option, height, target;
        std::string bubble;
    };
    for (const Case& k : {Case{1, 25, 5, "Collect 5 balls!"}, Case{2, 50, 10, "Collect 10 balls!"},
                          Case{3, 25, 5, "Turn every racket green!"}, Case{4, 15, 5, ""}}) {
        SCOPED_TRACE("goal " + std::to_string(k.option));
        std::unique_ptr<Climb> holder;
        Climb* c = climbWithGoal(k.option, holder);
        ASSERT_TRUE(c);
        EXPECT_EQ(c->climb().totalHeight, k.height);
        EXPECT_EQ(c->climb().DiamondTarget, k.target);
        EXPECT_EQ(static_cast<int>(c->rackets().size()), k.height + 1);
        const std::string bubble = c->text("Main/Level/Level26/ClimbUI/SpeechBubble/Label");
        if (k.option != 4) {
            EXPECT_EQ(bubble, k.bubble);
            continue;
        }
        const int T = c->climb().timerSeconds();
        EXPECT_GE(T, 15);
        EXPECT_LE(T, 24);
        EXPECT_EQ(bubble, "Reach the top in 00:" + std::to_string(T) + " secodns");
        auto* timer = c->climb().TimerText->getComponent<TimerManager>();
        EXPECT_FLOAT_EQ(timer->TotalTime, static_cast<float>(T));
        EXPECT_EQ(timer->TimerText->color.a, 1) << "the countdown shows";
    }
}

// Reaching the top or falling decides the climb by its goal; a bonus level counts any end as won.
TEST(ClimbTest, TheTopAndTheFallDecideByTheGoal) {
    struct Case {
        const char* what;
        int option, balls, rackets;
        bool bonus, fall, won;
    };
    for (const Case& k : {Case{"plain top", 0, 0, 0, false, false, true}, Case{"plain fall", 0, 0, 0, false, true, false},
                          Case{"4 of 5 balls", 1, 4, 0, false, false, false}, Case{"5 of 5 balls", 1, 5, 0, false, false, true},
                          Case{"9 of 10 balls", 2, 9, 0, false, false, false}, Case{"10 of 10 balls", 2, 10, 0, false, false, true},
                          Case{"24 of 25 rackets", 3, 0, 24, false, false, false}, Case{"25 of 25 rackets", 3, 0, 25, false, false, true},
                          Case{"every racket, the base too", 3, 0, 26, false, false, true}, Case{"bonus fall", 0, 0, 0, true, true, true},
                          Case{"bonus, balls short", 2, 3, 0, true, false, true}}) {
        SCOPED_TRACE(k.what);
        Climb c;
        auto& m = c.climb();
        m.RandomOption = k.option;
        m.DiamondTarget = k.option == 2 ? 10 : 5;
        if (k.option == 3) m.totalHeight = 25;
        EGGGameManager::DiamondCounterPicker() = k.balls;
        EGGGameManager::HittedRackets() = k.rackets;
        c.settings().isBonusLevel = k.bonus;
        m.lastHeight = 6;
        c.eggAt(k.fall ? 6 - EGGGameManager::kFallDistance - 0.05f : m.finishLine->position().y + 0.3f);
        c.t.frames(1);
        EXPECT_TRUE(m.gameOver);
        EXPECT_EQ(c.winShown(), k.won);
        EXPECT_EQ(c.state() == State::GameOver, !k.won);
        EXPECT_EQ(c.store().getInt("Level", 0), k.won ? kFirstClimb + 1 : kFirstClimb);
        EXPECT_EQ(c.t.logText().find("Current level2" + std::to_string(kFirstClimb + 1)) != std::string::npos, k.won);
        // At the top the egg stays in view a moment; a fall takes it away at once.
        EXPECT_EQ(c.egg().gameObject().activeSelf(), !k.fall);
        c.t.seconds(1.6f);
        EXPECT_FALSE(c.egg().gameObject().activeSelf());
        EXPECT_EQ(c.t.errors(), 0) << c.t.logText();
    }
}

// A continue bought on the lose screen puts the egg back over its best racket and the climb goes on.
TEST(ClimbTest, AContinueAfterAFallClimbsOnFromTheBestRacket) {
    Climb c(4);  // a tower whose first bounce stays on the base
    c.t.seconds(1);
    auto& m = c.climb();
    ASSERT_EQ(m.currentHeight, 1);
    c.tower().setLocalEulerAngles(Vec3(0, 75, 0));  // the base turned away: the egg falls past it
    c.t.seconds(2);
    ASSERT_EQ(c.state(), State::GameOver);
    ASSERT_FALSE(c.egg().gameObject().activeSelf());
    c.game().BacktoGame();
    c.ui().OnGameReturned();
    float top = -1e9f;
    for (int i = 0; i < 120; ++i) {
        c.t.frames(1);
        top = std::max(top, c.eggBody().velocity().y);
    }
    EXPECT_TRUE(c.egg().gameObject().activeSelf());
    EXPECT_FALSE(m.gameOver);
    EXPECT_GT(top, 5) << "bounced again";
    EXPECT_EQ(c.state(), State::Playing);
    c.eggAt(m.finishLine->position().y + 0.3f);
    c.t.frames(1);
    EXPECT_TRUE(c.winShown());
}

// A lost drawn goal is not drawn again on the next try; a won one clears the way for the next draw.
TEST(ClimbTest, ALostGoalGivesThePlainClimbNextAndAWinDrawsAgain) {
    std::unique_ptr<Climb> holder;
    Climb* c = climbWithGoal(1, holder);
    ASSERT_TRUE(c);
    c->climb().lastHeight = 6;
    c->eggAt(1);
    c->t.frames(1);
    ASSERT_EQ(c->state(), State::GameOver);
    c->game().RestartGame();
    c->t.frames(3);
    EXPECT_EQ(c->climb().RandomOption, 0);
    EXPECT_EQ(c->climb().totalHeight, 15);
    c->eggAt(c->climb().finishLine->position().y + 0.3f);
    c->t.frames(1);
    EXPECT_TRUE(c->winShown());
    EXPECT_FALSE(EGGGameManager::GeneratedRandomObteon());
}

TEST(ClimbTest, OnlyABounceWellAboveTheBestAdvancesTheProgress) {
    Climb c;
    auto& m = c.climb();
    struct Step {
        float y;
        int height;
    };
    for (const Step& s : {Step{0.6f, 1}, Step{0.75f, 1}, Step{0.79f, 1}, Step{0.81f, 2}, Step{0.3f, 2}, Step{3.0f, 3}}) {
        m.Jumped(Vec3(0, s.y, 0));
        EXPECT_EQ(m.currentHeight, s.height) << "bounce at " << s.y;
        const float p = static_cast<float>(s.height) / 15.0f;
        EXPECT_NEAR(m.progressBar->fill(), p, 1e-5f);
        EXPECT_NEAR(m.backgroundAlpha, 0.7f * p, 1e-5f);
        EXPECT_NEAR(m.backgroundParticles->rateOverTime, 4 * p, 1e-5f);
    }
    EXPECT_NEAR(m.lastHeight, 3.0f, 1e-6f);
    // The overlay darkens towards its goal at its own speed.
    c.t.seconds(0.2f);
    EXPECT_GT(m.backgroundOverlay->color.a, 0.05f);
    EXPECT_LE(m.backgroundOverlay->color.a, m.backgroundAlpha + m.backgroundAlphaSpeed / 60);
}

// Landing on the base: the racket takes the egg's colour, the egg goes up at its speed, and the
// title stays until the egg is above 1.
TEST(ClimbTest, TheEggBouncesUpFromARacketAndColoursIt) {
    Climb c;
    // Throws in the level before leave the world's pull at their own strength.
    c.t.engine.system<engine::PhysicsWorld>().setGravity(Vec3(0, -18, 0));
    c.game().RestartGame();
    c.t.frames(3);
    auto* base = c.rackets().front();
    auto player = c.egg().gameObject().getComponent<Player>();
    float vy = 0;
    for (int i = 0; i < 120 && vy <= 0; ++i) {
        c.t.frames(1);
        vy = c.eggBody().velocity().y;
    }
    EXPECT_NEAR(vy, player->jumpForce, 0.25f);
    for (auto& r : base->renderers) EXPECT_EQ(r->sharedMaterial(), player->eggMat);
    EXPECT_FALSE(c.climb().titleHidden);
    EXPECT_EQ(c.climb().currentHeight, 1);

    // A pad sends it up at the pad's speed, however fast it fell.
    base->hasBouncePad = true;
    c.eggAt(1.3f);
    c.eggBody().setVelocity(Vec3(0, -12, 0));
    vy = 0;
    for (int i = 0; i < 120 && vy <= 0; ++i) {
        c.t.frames(1);
        vy = c.eggBody().velocity().y;
    }
    EXPECT_NEAR(vy, player->bouncePadJumpForce, 0.25f);
}

TEST(ClimbTest, EachBallIsCountedOnceAndEachRacketOnceForTheGreenGoal) {
    Climb c;
    auto& m = c.climb();
    m.RandomOption = 3;
    auto rackets = c.rackets();
    rackets[3]->diamond = true;
    const auto mat = c.egg().gameObject().getComponent<Player>()->eggMat;
    for (int i = 0; i < 2; ++i) {
        rackets[0]->Bounce(Vec3(0), mat);  // the base counts like any racket
        rackets[3]->Bounce(Vec3(0), mat);
    }
    EXPECT_EQ(EGGGameManager::HittedRackets(), 2);
    EXPECT_EQ(EGGGameManager::DiamondCounterPicker(), 1);
    EXPECT_EQ(c.store().getInt("Diamonds", 0), 1);
    EXPECT_EQ(c.text("Main/Level/Level26/ClimbUI/Balls/Count"), "1");
    EXPECT_FALSE(rackets[3]->diamondHolder->activeSelf());
}

TEST(ClimbTest, TheFifthBallOfTheTenBallGoalShowsTheHintOnce) {
    for (const int option : {1, 2}) {
        SCOPED_TRACE("goal " + std::to_string(option));
        Climb c;
        c.climb().RandomOption = option;
        c.climb().DiamondTarget = option == 2 ? 10 : 5;
        auto rackets = c.rackets();
        for (int i = 1; i <= 7; ++i) {
            rackets[static_cast<std::size_t>(i)]->diamond = true;
            rackets[static_cast<std::size_t>(i)]->Bounce(Vec3(0), nullptr);
        }
        int hints = 0;
        for (auto& o : c.t.engine.objects())
            if (o->name() == "Collect5More" && !o->destroyPending()) ++hints;
        EXPECT_EQ(hints, option == 2 ? 1 : 0);
    }
}

TEST(ClimbTest, TheCountdownShowsWholeSecondsLeft) {
    struct Case {
        float remaining;
        const char* text;
    };
    for (const Case& k : {Case{14.95f, "00:14"}, Case{5.0f, "00:5"}, Case{0.05f, "00:0"}, Case{75.5f, "00:15"}})
        EXPECT_EQ(TimerManager::Format(k.remaining), k.text) << k.remaining;
}

// The timed goal: the warning pulse runs once at five seconds left, the text ends on "00: 00", and
// the climb is lost when the egg is still below the top then, won when it got there before.
TEST(ClimbTest, TheTimedGoalIsWonBeforeTheCountdownEndsAndLostAfter) {
    for (const bool reachTop : {false, true}) {
        SCOPED_TRACE(reachTop ? "reaches the top" : "stays low");
        std::unique_ptr<Climb> holder;
        Climb* c = climbWithGoal(4, holder);
        ASSERT_TRUE(c);
        const float T = static_cast<float>(c->climb().timerSeconds());
        auto& timer = *c->climb().TimerText->getComponent<TimerManager>();
        c->climb().lastHeight = -100;  // the egg bounces on the base meanwhile, which is no fall
        c->t.seconds(T - 5.3f);
        EXPECT_TRUE(timer.for_once);
        c->t.seconds(0.6f);
        EXPECT_FALSE(timer.for_once);
        if (reachTop) {
            c->eggAt(c->climb().finishLine->position().y + 0.3f);
            c->t.frames(1);
            EXPECT_TRUE(c->winShown());
            continue;
        }
        c->t.seconds(5.0f);
        EXPECT_TRUE(timer.EndTimer);
        EXPECT_EQ(timer.TimerText->text, "00: 00");
        EXPECT_EQ(c->state(), State::GameOver);
        EXPECT_FALSE(c->winShown());
    }
}

// The catalogue's timed levels show the same countdown and are won once when it ends, even though
// the level's own delayed win comes first.
TEST(ClimbTest, TimedLevelsShowTheCountdownAndWinOnce) {
    level_testing::Levels l(1, {});
    l.loadLevel(17);
    auto* timer = l.t.engine.findWithTag("TimerText")->getComponent<TimerManager>();
    EXPECT_EQ(timer->TimerText->color.a, 0);
    l.t.seconds(1.2f);
    EXPECT_EQ(timer->TimerText->color.a, 1);
    EXPECT_FLOAT_EQ(timer->TotalTime, l.settings().EndAfterSeconds);
    EXPECT_EQ(timer->TimerText->text, "00:5");
    l.t.seconds(l.settings().EndAfterSeconds + 3);
    EXPECT_TRUE(timer->EndTimer);
    EXPECT_EQ(timer->TimerText->text, "00: 00");
    EXPECT_TRUE(l.winShown());
    EXPECT_NEAR(l.store().getFloat("SpinFloat", 0), 0.2f, 1e-6f) << "one step of the wheel meter";

    // A climb without the timed goal keeps the countdown out of sight.
    Climb c;
    c.t.seconds(2);
    EXPECT_EQ(c.t.engine.findWithTag("TimerText")->getComponent<TimerManager>()->TimerText->color.a, 0);
}

TEST(ClimbTest, TheCameraRisesWithTheEggAndNeverComesDown) {
    Climb c;
    auto* rig = c.t.engine.findObjectOfType<CameraController>();
    ASSERT_TRUE(rig);
    EXPECT_EQ(rig->cameraTransform.get(), &engine::Camera::main()->transform());
    c.climb().lastHeight = -100;
    float highest = rig->transform().position().y;
    for (const float y : {4.0f, 9.0f, 2.0f, 12.0f, 0.5f}) {
        c.eggAt(y);
        for (int i = 0; i < 120; ++i) {
            c.t.frames(1);
            const float now = rig->transform().position().y;
            EXPECT_GE(now, highest - 1e-4f) << "egg sent to " << y;
            highest = std::max(highest, now);
        }
    }
    EXPECT_GE(highest, 12 - rig->offset - 0.01f);

    // A shake jolts the camera and puts it back where it sat.
    const Vec3 rest = rig->cameraTransform->localPosition();
    rig->startRoutine(rig->Shake(0.5f, 0.2f));
    c.t.frames(10);
    EXPECT_GT(glm::distance(rig->cameraTransform->localPosition(), rest), 0.01f);
    c.t.seconds(0.6f);
    EXPECT_EQ(rig->cameraTransform->localPosition(), rest);
}

TEST(ClimbTest, TheGoalBubbleIsShownOncePerLevelAndGoal) {
    Climb c;
    auto& bubble = c.object("Main/Level/Level26/ClimbUI/SpeechBubble");
    EXPECT_TRUE(bubble.activeSelf());
    c.t.engine.input().pointerDown({540, 900});
    c.t.frames(1);
    c.t.engine.input().pointerUp({540, 900});
    c.t.seconds(1.2f);
    EXPECT_FALSE(bubble.activeSelf());
    c.game().RestartGame();
    c.t.frames(3);
    EXPECT_FALSE(c.object("Main/Level/Level26/ClimbUI/SpeechBubble").activeSelf());
    EXPECT_EQ(c.store().getString("SpeachPubleForOnce", ""), "SpeachPubleForOnce_L260");
}

// The climb saves the next level when it is won; closing the game on the win panel keeps it.
TEST(ClimbTest, TheNextLevelSavedByAWonClimbSurvivesAQuit) {
    Climb c;
    c.eggAt(c.climb().finishLine->position().y + 0.3f);
    c.t.frames(1);
    ASSERT_TRUE(c.winShown());
    c.t.engine.pause(true);
    EXPECT_EQ(c.store().getInt("Level", 0), kFirstClimb + 1);
    c.t.engine.quit();
    EXPECT_EQ(c.store().getInt("Level", 0), kFirstClimb + 1);
}

// A broken climb names its file, the place and the problem, and the game goes on to the next level.
TEST(ClimbTest, ABrokenClimbIsReportedAndSkipped) {
    testing_support::ScratchDir dir("climb-content");
    const auto content = dir.path / "content";
    std::filesystem::copy(std::filesystem::path(LOBSHOT_SOURCE_DIR) / "content", content, std::filesystem::copy_options::recursive);
    struct Broken {
        const char* file;
        const char* components;
        const char* place;
        const char* problem;
    };
    const Broken broken[] = {
        {"levels/noplatform.json", R"([{"type": "LevelGenerator", "platform": null}])", "template.components[0](LevelGenerator)",
         "platform template"},
        {"levels/nofinish.json", R"([{"type": "EGGGameManager", "finishLine": null}])", "template.components[0](EGGGameManager)",
         "finish line"},
        {"levels/flat.json", R"([{"type": "EGGGameManager", "totalHeight": 0}])", "template.components[0](EGGGameManager)", "tower height"},
    };
    std::string catalogue = R"({"levels": [)";
    int id = 1;
    for (const auto& b : broken) {
        std::ofstream(content / b.file) << R"({"template": "templates/climb/climb.json", "name": "Broken", "components": )" << b.components
                                        << "}";
        catalogue += R"({"id": )" + std::to_string(id++) + R"(, "balls": 1, "levelPrefab": ")" + b.file + R"("},)";
    }
    catalogue += R"({"id": 4, "balls": 1, "levelPrefab": "levels/level26.json"}]})";
    std::ofstream(content / "catalogue.json") << catalogue;

    level_testing::Levels l(1, content);
    l.load();
    for (int i = 0; i < 4 && !EGGGameManager::inst(); ++i) l.t.frames(3);
    ASSERT_TRUE(EGGGameManager::inst()) << l.t.logText();
    EXPECT_EQ(l.levelId(), 4);
    EXPECT_EQ(l.t.errors(), 3) << l.t.logText();
    for (const auto& b : broken) {
        const std::string expected = std::string(b.file) + ": " + b.place + ": ";
        const auto at = l.t.logText().find(expected);
        ASSERT_NE(at, std::string::npos) << expected << "\n" << l.t.logText();
        EXPECT_NE(l.t.logText().find(b.problem, at), std::string::npos) << b.file;
    }
}
