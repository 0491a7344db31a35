#include "game/modes/match/TestGameManager.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/FieldCodec.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/Store.h"
#include "game/core/LevelManager.h"
#include "game/modes/match/MatchInfo.h"
#include "game/modes/match/MatchMoves.h"
#include "game/modes/match/PowerupBallSpawner.h"
#include "game/modes/match/Rallex_BallClone.h"
#include "game/modes/match/Rallex_OpponentClone.h"
#include "game/modes/match/Rallex_PlayerClone.h"
#include "game/shooting/NewBallController2.h"

namespace RallexAsset {

namespace {
[[maybe_unused]] const bool schemes = [] {
    engine::registerStruct<TestGameManager::ColorScheme>()
        .field("floor", &TestGameManager::ColorScheme::floor)
        .field("background", &TestGameManager::ColorScheme::background)
        .field("court", &TestGameManager::ColorScheme::court);
    return true;
}();
}  // namespace

LOBSHOT_REGISTER(TestGameManager, "RallexAsset.TestGameManager")
    .field("playerServeOnly", &TestGameManager::playerServeOnly)
    .field("pointsToWin", &TestGameManager::pointsToWin)
    .field("ball", &TestGameManager::ball)
    .field("player", &TestGameManager::player)
    .field("opponent", &TestGameManager::opponent)
    .field("spawnPos", &TestGameManager::spawnPos)
    .field("opponentSpawnPos", &TestGameManager::opponentSpawnPos)
    .field("colorSchemes", &TestGameManager::colorSchemes)
    .field("floor", &TestGameManager::floor)
    .field("stadium", &TestGameManager::stadium)
    .field("court", &TestGameManager::court)
    .field("scorePointAudio", &TestGameManager::scorePointAudio)
    .field("losePointAudio", &TestGameManager::losePointAudio)
    .field("matchPointAudio", &TestGameManager::matchPointAudio)
    .field("bonus", &TestGameManager::bonus)
    .field("maxBonusTargets", &TestGameManager::maxBonusTargets)
    .field("useHapticFeedback", &TestGameManager::useHapticFeedback)
    .method("Serve", &TestGameManager::Serve)
    .method("AddBonus", &TestGameManager::AddBonus)
    .method("CourtTriggered", &TestGameManager::CourtTriggered)
    .method("FireBall", &TestGameManager::FireBall)
    .method("Out", &TestGameManager::Out)
    .method("SetAudio", &TestGameManager::SetAudio)
    .method("SetHaptic", &TestGameManager::SetHaptic)
    .method("Home", &TestGameManager::Home);

using engine::WaitSeconds;

void TestGameManager::awake() {
    inst() = this;
    BallsInstantiatedCounter = 0;
}

std::string TestGameManager::missingContent() const {
    if (!ball) return "ball";
    if (!player) return "player";
    if (!opponent) return "opponent";
    if (!spawnPos) return "spawnPos";
    if (!opponentSpawnPos) return "opponentSpawnPos";
    if (colorSchemes.empty()) return "colorSchemes";
    return {};
}

void TestGameManager::start() {
    // The swipe belongs to the match player here; the aimed launch, routines and all, sleeps.
    if (auto aim = NewBallController2::inst()) aim->gameObject().setActive(false);
    if (const std::string missing = missingContent(); !missing.empty()) {
        skipBrokenLevel(missing);
        return;
    }
    ChooseColorScheme();
    player->SetBar(true);
    SetAudio(false);
}

// A match without its pieces cannot be played or lost: say what is missing and go on.
void TestGameManager::skipBrokenLevel(const std::string& missing) {
    broken_ = true;
    std::string file = "level";
    auto levels = Tolvan::ZovoDade::LevelManager::inst();
    if (levels)
        for (const auto& entry : levels->levels)
            if (entry.id == Tolvan::ZovoDade::LevelManager::currentLevel()) file = entry.levelPrefab.path;
    engine::Debug::logError(file + ": " + gameObject().name() + "#RallexAsset.TestGameManager: '" + missing +
                            "' is missing; the match cannot be played, going on to the next level");
    if (levels) levels->LoadNextLevel();
}

void TestGameManager::ChooseColorScheme() {
    const auto& scheme = colorSchemes[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(colorSchemes.size())))];
    if (floor) floor->color = scheme.floor;
    if (stadium) stadium->color = scheme.background;
    if (court) court->color = scheme.court;
}

void TestGameManager::Serve() {
    if (broken_) return;
    auto& fresh = engine().instantiate(ball);
    fresh.transform().setPosition(spawnPos->position());
    // Still and unseen until a hit releases it.
    if (auto* body = MatchMoves::bodyOf(fresh.transform())) body->setKinematic(true);
    MatchMoves::show(fresh.transform(), false);
    player->ball = &fresh.transform();
    opponent->ball = &fresh.transform();
    ballScript = fresh.getComponent<Rallex_BallClone>();
    BallsInstantiatedCounter += 1;
    engine::Debug::log("BallsInstantiatedCounter" + std::to_string(BallsInstantiatedCounter));
}

void TestGameManager::CourtTriggered(bool net) {
    engine::Debug::log(std::string("CourtTriggered ") + (net ? "True" : "False"));
    const bool playerLast = ballScript && ballScript->GetLastHit();
    point(net != playerLast);
}

void TestGameManager::FireBall() { point(true); }

void TestGameManager::Out() { point(false); }

void TestGameManager::point(bool won) {
    (won ? playerPoints : opponentPoints) += 1;
    if (!resetting) startRoutine(CheckAndReset(won));
}

engine::Routine TestGameManager::CheckAndReset(bool won) {
    resetting = true;
    if (bonus) {
        startRoutine(BonusDone());
        co_return;
    }
    auto alongOwnLine = [](const engine::Transform& t) { return engine::Vec3(0, t.position().y, t.position().z); };
    player->SetTarget(alongOwnLine(player->transform()));
    if (player->rangeCircle) player->rangeCircle->setBool("Show", false);
    opponent->SetTarget(alongOwnLine(opponent->transform()));
    if (ballScript) ballScript->inactive = true;
    co_await WaitSeconds{0.75f};
    co_await WaitSeconds{0.5f};
    if (auto& cue = won ? scorePointAudio : losePointAudio) cue->play();
    co_await WaitSeconds{1.0f / 6.0f};
    if (auto* spawner = engine().findObjectOfType<PowerupBallSpawner>()) spawner->RandomSpawn();
    co_await WaitSeconds{0.25f};
    if (playerPoints >= pointsToWin) {
        startRoutine(Done(true));
    } else if (opponentPoints >= pointsToWin) {
        startRoutine(Done(false));
    } else if (playerPoints == pointsToWin - 1 || opponentPoints == pointsToWin - 1) {
        co_await WaitSeconds{0.5f};
        if (matchPointAudio) matchPointAudio->play();
        co_await WaitSeconds{0.5f};
    }
    co_await WaitSeconds{1};
    if (playerServeOnly || playerServe) {
        player->SetBar(true);
    } else {
        startRoutine(OpponentServe());
    }
    if (!playerServeOnly) playerServe = !playerServe;
    co_await WaitSeconds{1};
    resetting = false;
}

engine::Routine TestGameManager::OpponentServe() {
    co_await WaitSeconds{3};
    opponent->startRoutine(opponent->JustHit());
    if (opponent->anim) opponent->anim->setTrigger("Serve");
    co_await WaitSeconds{0.28f};
    Serve();
    opponent->HitBall(true, opponentSpawnPos.get());
}

engine::Routine TestGameManager::Done(bool won) {
    co_await WaitSeconds{0.25f};
    auto& record = engine().createObject("MatchInfo");
    auto& info = record.addComponent<MatchInfo>();
    info.won = won;
    info.scoreText = std::to_string(playerPoints) + " - " + std::to_string(opponentPoints);
    engine().dontDestroyOnLoad(record);
    Serve();
}

void TestGameManager::AddBonus() {
    bonusDiamonds += 1;
    if (scorePointAudio) scorePointAudio->play();
    if (bonusDiamonds < engine().store().getInt("Bonus max", 0) + 3) return;
    resetting = true;
    startRoutine(BonusDone());
}

engine::Routine TestGameManager::BonusDone() {
    auto& store = engine().store();
    // Each bonus target pays once, however many pay-outs the level sees.
    store.setInt("Diamonds", store.getInt("Diamonds", 0) + bonusDiamonds - paidDiamonds_);
    paidDiamonds_ = bonusDiamonds;
    const int bonusMax = store.getInt("Bonus max", 0);
    if (bonusMax < maxBonusTargets - 3) store.setInt("Bonus max", bonusMax + 1);
    co_await WaitSeconds{1};
    co_await WaitSeconds{0.25f};
    Serve();
}

void TestGameManager::SetAudio(bool change) {
    auto& store = engine().store();
    int muted = store.getInt("Audio", 0);
    if (change) store.setInt("Audio", muted = muted == 0 ? 1 : 0);
    engine::AudioListener::setVolume(muted == 0 ? 1.0f : 0.0f);
}

void TestGameManager::SetHaptic(bool change) {
    auto& store = engine().store();
    int off = store.getInt("Haptic", 0);
    if (change) store.setInt("Haptic", off = off == 0 ? 1 : 0);
    useHapticFeedback = off == 0;
}

void TestGameManager::Home() { engine().clock().timeScale = 1; }

}  // namespace RallexAsset
