/*
 * Makes the balls, keeps the score and paces the match between points. Court triggers, FireBall
 * and Out all lead to point, which credits one side and starts CheckAndReset unless a reset is
 * running. That routine sends both sides back to the middle, plays the cues, tests for the end and
 * arranges the next serve. Serve gives the player, the opponent and the referee the same new ball,
 * so it has to run before anyone hits. Bonus levels pay diamonds through AddBonus and BonusDone
 * instead.
 */
#include "game/modes/match/RallyReferee.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/FieldCodec.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/Store.h"
#include "game/core/SavedKeys.h"
#include "game/modes/match/MatchInfo.h"
#include "game/modes/match/MatchMoves.h"
#include "game/modes/match/PowerupBallSpawner.h"
#include "game/modes/match/Rallex_BallClone.h"
#include "game/modes/match/Rallex_OpponentClone.h"
#include "game/modes/match/Rallex_PlayerClone.h"

namespace RallexAsset {

namespace {
[[maybe_unused]] const bool schemes = [] {
    engine::registerStruct<ColorScheme>()
        .field("floor", &ColorScheme::floor)
        .field("background", &ColorScheme::background)
        .field("court", &ColorScheme::court);
    return true;
}();
}  // namespace

using engine::WaitSeconds;

// Returns the name of the first gap, or an empty string when nothing is lacking. The methods below
// use these members without testing them, and picking a scheme needs at least one entry.
std::string RallyReferee::missingContent() const {
    if (!ball) return "ball";
    if (!player) return "player";
    if (!opponent) return "opponent";
    if (!spawnPos) return "spawnPos";
    if (!opponentSpawnPos) return "opponentSpawnPos";
    if (colorSchemes.empty()) return "colorSchemes";
    return {};
}

void RallyReferee::ChooseColorScheme() {
    // The upper bound is excluded, so three schemes give an index from 0 to 2.
    const auto& scheme = colorSchemes[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(colorSchemes.size())))];
    if (floor) floor->color = scheme.floor;
    if (stadium) stadium->color = scheme.background;
    if (court) court->color = scheme.court;
}

void RallyReferee::Serve() {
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

void RallyReferee::CourtTriggered(bool net) {
    engine::Debug::log(std::string("CourtTriggered ") + (net ? "True" : "False"));
    const bool playerLast = ballScript && ballScript->GetLastHit();
    // The player wins when exactly one of the two is true. A player's ball in the net gives true
    // and true, a lost point; on the ground it gives false and true, a won one. For the opponent's
    // ball it is the reverse. Without a ball script the opponent counts as the last to hit.
    point(net != playerLast);
}

void RallyReferee::FireBall() { point(true); }

void RallyReferee::Out() { point(false); }

void RallyReferee::point(bool won) {
    if (broken_) return;
    (won ? playerPoints : opponentPoints) += 1;
    // A point during a running reset still counts but starts no second one, which would arrange
    // two serves.
    if (!resetting) startRoutine(CheckAndReset(won));
}

engine::Routine RallyReferee::CheckAndReset(bool won) {
    resetting = true;
    // In a bonus level the first point goes straight to the pay-out, and resetting stays true, so
    // later points do not start another.
    if (bonus) {
        startRoutine(BonusDone());
        co_return;
    }
    // Each side keeps its own depth and goes to x 0: a player at (2, 0, -4) is sent to (0, 0, -4).
    auto alongOwnLine = [](const engine::Transform& t) { return engine::Vec3(0, t.position().y, t.position().z); };
    player->SetTarget(alongOwnLine(player->transform()));
    if (player->rangeCircle) player->rangeCircle->setBool("Show", false);
    player->ComboDone(nullptr);
    opponent->SetTarget(alongOwnLine(opponent->transform()));
    // The dead ball can no longer be returned by the opponent, bring up the player's range circle
    // or leave landing marks.
    if (ballScript) ballScript->inactive = true;
    co_await WaitSeconds{0.75f};
    co_await startRoutine(pointCues(won));
    co_await WaitSeconds{1.0f / 6.0f};
    scoresShown();
    if (auto* spawner = engine().findObjectOfType<PowerupBallSpawner>()) spawner->RandomSpawn();
    co_await WaitSeconds{0.25f};
    if (playerPoints >= pointsToWin) {
        startRoutine(Done(true));
    } else if (opponentPoints >= pointsToWin) {
        // Match point needs either side to be one short: with pointsToWin 5, a score of 4 - 2
        // plays the extra cue.
        startRoutine(Done(false));
    } else if (playerPoints == pointsToWin - 1 || opponentPoints == pointsToWin - 1) {
        co_await WaitSeconds{0.5f};
        matchPointShown();
        if (matchPointAudio) matchPointAudio->play();
        co_await WaitSeconds{0.5f};
    }
    co_await WaitSeconds{1};
    pointOver();
    if (playerServeOnly || playerServe) {
        // This only arms the player's serve; the ball is made when the swipe is released.
        player->SetBar(true);
    } else {
        startRoutine(OpponentServe());
    }
    // The serve changes sides after each reset unless the player always serves.
    if (!playerServeOnly) playerServe = !playerServe;
    co_await WaitSeconds{1};
    resetting = false;
}

engine::Routine RallyReferee::pointCues(bool won) {
    co_await WaitSeconds{0.5f};
    if (auto& cue = won ? scorePointAudio : losePointAudio) cue->play();
}

engine::Routine RallyReferee::OpponentServe() {
    beforeOpponentServe();
    co_await WaitSeconds{3};
    opponent->startRoutine(opponent->JustHit());
    if (opponent->anim) opponent->anim->setTrigger("Serve");
    co_await WaitSeconds{0.28f};
    // The 0.28 s wait lets the swing start first. Serve must come before HitBall, which launches
    // whatever ball the opponent refers to.
    Serve();
    opponent->HitBall(true, opponentSpawnPos.get());
}

void RallyReferee::recordMatch(bool won) {
    auto& record = engine().createObject("MatchInfo");
    auto& info = record.addComponent<MatchInfo>();
    info.won = won;
    info.scoreText = std::to_string(playerPoints) + " - " + std::to_string(opponentPoints);
    engine().dontDestroyOnLoad(record);
}

void RallyReferee::AddBonus() {
    bonusDiamonds += 1;
    if (scorePointAudio) scorePointAudio->play();
    // With a stored BonusMax of 0 the third target ends the level. Setting resetting then keeps a
    // later court point from starting a second pay-out.
    const bool more = bonusDiamonds < engine().store().getInt(SavedKeys::BonusMax, 0) + 3;
    bonusCounted(more);
    if (more) return;
    resetting = true;
    startRoutine(BonusDone());
}

engine::Routine RallyReferee::BonusDone() {
    auto& store = engine().store();
    // Each bonus target pays once, however many pay-outs the level sees.
    store.setInt(SavedKeys::Diamonds, store.getInt(SavedKeys::Diamonds, 0) + bonusDiamonds - paidDiamonds_);
    paidDiamonds_ = bonusDiamonds;
    const int bonusMax = store.getInt(SavedKeys::BonusMax, 0);
    // The goal is BonusMax + 3, so this bound keeps it within maxBonusTargets: with 6, BonusMax
    // stops at 3.
    if (bonusMax < maxBonusTargets - 3) store.setInt(SavedKeys::BonusMax, bonusMax + 1);
    co_await startRoutine(bonusPaid());
}

engine::Routine RallyReferee::bonusPaid() {
    co_await WaitSeconds{1};
    co_await WaitSeconds{0.25f};
    Serve();
}

// A stored 0 means sound on. Without change the saved choice is just applied; with it the value is
// flipped and saved first, so volume and switches show the new state.
void RallyReferee::SetAudio(bool change) {
    auto& store = engine().store();
    int muted = store.getInt(SavedKeys::Audio, 0);
    if (change) store.setInt(SavedKeys::Audio, muted = muted == 0 ? 1 : 0);
    engine::AudioListener::setVolume(muted == 0 ? 1.0f : 0.0f);
    switchesShown(muted != 0, store.getInt(SavedKeys::Haptic, 0) != 0);
}

void RallyReferee::SetHaptic(bool change) {
    auto& store = engine().store();
    int off = store.getInt(SavedKeys::Haptic, 0);
    if (change) store.setInt(SavedKeys::Haptic, off = off == 0 ? 1 : 0);
    // As with sound, a stored 0 means on.
    useHapticFeedback = off == 0;
    switchesShown(store.getInt(SavedKeys::Audio, 0) != 0, off != 0);
}

}  // namespace RallexAsset
