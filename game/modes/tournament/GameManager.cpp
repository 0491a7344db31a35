/*
 * Runs the tournament court on top of the shared referee: it supplies the score labels, crowd,
 * camera, confetti and scene changes through the referee's hooks. It also watches the ball each
 * frame, so that one vanishing without a decision still ends the rally. `broken_` and `decided_`
 * stop that watch when content is missing or the match is over. A decided match is recorded before
 * the win scene loads, while a paid bonus leads to the first scene. Pausing goes through the
 * engine's time scale, which has to be put back on leaving.
 */
#include "game/modes/tournament/GameManager.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneManager.h"
#include "engine/store/Store.h"
#include "engine/ui/Text.h"
#include "game/core/SavedKeys.h"
#include "game/modes/match/Rallex_BallClone.h"
#include "game/modes/match/Rallex_OpponentClone.h"
#include "game/modes/match/Rallex_PlayerClone.h"
#include "game/modes/tournament/CameraMovement.h"
#include "game/presentation/VisitorSpawner.h"

namespace RallexAsset {

LOBSHOT_REGISTER(GameManager, "RallexAsset.GameManager")
    .with([](auto& b) { RallyReferee::addFields(b); })
    .field("winScene", &GameManager::winScene)
    .field("transition", &GameManager::transition)
    .field("cameraZoom", &GameManager::cameraZoom)
    .field("canvas", &GameManager::canvas)
    .field("visitors", &GameManager::visitors)
    .field("cameraMovement", &GameManager::cameraMovement)
    .field("countDown", &GameManager::countDown)
    .field("scoreCamTarget", &GameManager::scoreCamTarget)
    .field("confetti", &GameManager::confetti)
    .field("playerPointsLabel", &GameManager::playerPointsLabel)
    .field("opponentPointsLabel", &GameManager::opponentPointsLabel)
    .field("playerPointsAnim", &GameManager::playerPointsAnim)
    .field("opponentPointsAnim", &GameManager::opponentPointsAnim)
    .field("matchPoint", &GameManager::matchPoint)
    .field("audioLine", &GameManager::audioLine)
    .field("vibrateLine", &GameManager::vibrateLine)
    .field("pausePanel", &GameManager::pausePanel)
    .field("characterAvailableIcon", &GameManager::characterAvailableIcon)
    .field("bonuspopup", &GameManager::bonuspopup)
    .field("bonuspopupLabel", &GameManager::bonuspopupLabel)
    .field("diamondsLabel", &GameManager::diamondsLabel)
    .field("diamondLabelAnim", &GameManager::diamondLabelAnim)
    .method("Pause", &GameManager::Pause)
    .method("CharacterSelection", &GameManager::CharacterSelection)
    .method("Home", &GameManager::Home);

using engine::WaitSeconds;

void GameManager::awake() {
    if (canvas) canvas->setActive(true);
}

void GameManager::start() {
    for (auto& c : confetti)
        if (c) c->setActive(false);
    if (const std::string missing = missingContent(); !missing.empty()) {
        // An empty court: nothing to serve or score, but the screen and its buttons still work.
        broken_ = true;
        engine::Debug::logWarning(gameObject().name() + "#RallexAsset.GameManager: '" + missing + "' is missing; the court stays empty");
        return;
    }
    // From here on `player` is used without a test of its own, so this part has to stay behind the
    // missing-content check.
    ChooseColorScheme();
    player->SetBar(true);
    SetAudio(false);
    SetHaptic(false);
    // On the bonus court the label stays hidden until bonusCounted() has a first target to show.
    if (bonus) {
        if (diamondsLabel) diamondsLabel->gameObject().setActive(false);
    } else if (characterAvailableIcon) {
        characterAvailableIcon->setActive(engine().store().getInt(SavedKeys::Diamonds, 0) >= kDiamondsForCharacter);
    }
}

void GameManager::update() {
    watchBall();
    // Off the bonus court the label shows the purse the serves fill.
    if (!bonus && diamondsLabel) diamondsLabel->text = std::to_string(engine().store().getInt(SavedKeys::Diamonds, 0));
}

// A ball that leaves play without reaching a zone (it rolled to a stop, it timed out) would hang
// the rally: it counts against the side that touched it last.
void GameManager::watchBall() {
    if (broken_ || decided_) return;
    // Copied every frame while the ball exists, because it can no longer be asked about its last
    // hit once it is gone. A ball marked inactive clears `ballLive_`, so its later disappearance
    // decides nothing.
    if (ballScript) {
        ballLive_ = !ballScript->inactive;
        lastHitPlayer_ = ballScript->GetLastHit();
        return;
    }
    if (!ballLive_) return;
    // Cleared before the point is given, so one vanished ball counts once. If the player hit it
    // last, point(false) gives the point to the opponent; during a reset the loss of the ball is
    // ignored.
    ballLive_ = false;
    if (!resetting) point(!lastHitPlayer_);
}

engine::Routine GameManager::pointCues(bool won) {
    // The camera looks at the score for 1.5 seconds with a smoothness of 0.5, then CameraMovement
    // returns to its earlier target by itself.
    if (cameraMovement && scoreCamTarget) cameraMovement->SwitchTargetTemp(scoreCamTarget.get(), 1.5f, 0.5f);
    co_await WaitSeconds{0.5f};
    if (won) {
        if (visitors) visitors->Cheer();
        // The score effect and sound wait for the confetti sequence to finish, so a longer list
        // delays them; a lost point has no such wait.
        co_await startRoutine(Confetti());
        if (playerPointsAnim) playerPointsAnim->setTrigger("Effect");
        if (scorePointAudio) scorePointAudio->play();
    } else {
        if (visitors) visitors->Disbelief();
        if (opponentPointsAnim) opponentPointsAnim->setTrigger("Effect");
        if (losePointAudio) losePointAudio->play();
    }
}

engine::Routine GameManager::Confetti() {
    for (auto& c : confetti) {
        if (c) c->setActive(true);
        // An empty entry still takes its gap, so the length of the sequence depends on the list
        // size alone.
        co_await WaitSeconds{kConfettiGap};
    }
}

void GameManager::scoresShown() {
    if (playerPointsLabel) playerPointsLabel->text = std::to_string(playerPoints);
    if (opponentPointsLabel) opponentPointsLabel->text = std::to_string(opponentPoints);
}

void GameManager::matchPointShown() {
    if (matchPoint) matchPoint->setTrigger("Show");
}

void GameManager::pointOver() {
    // Switched off between points so that the next won point can switch each piece on again.
    for (auto& c : confetti)
        if (c) c->setActive(false);
}

void GameManager::beforeOpponentServe() {
    if (countDown) countDown->setTrigger("Countdown");
}

void GameManager::bonusCounted(bool more) {
    if (diamondsLabel) diamondsLabel->gameObject().setActive(more);
    if (!more) return;
    if (diamondLabelAnim) diamondLabelAnim->setTrigger("Play");
    // The number changes a sixth of a second into the animation. The total is read when the call
    // fires, so if a second target is counted within that time, the first update already shows the
    // newer total.
    invokeLater(
        1.0f / 6.0f,
        [this] {
            if (diamondsLabel) diamondsLabel->text = std::to_string(bonusDiamonds);
        },
        "DiamondsLabel");
}

engine::Routine GameManager::bonusPaid() {
    if (bonuspopupLabel) bonuspopupLabel->text = "+" + std::to_string(bonusDiamonds);
    if (bonuspopup) bonuspopup->setTrigger("Play");
    // The popup gets a full second before the transition starts, and the scene changes a quarter
    // of a second after that.
    co_await WaitSeconds{1};
    if (transition) transition->setTrigger("transition");
    co_await WaitSeconds{0.25f};
    engine::SceneLoader::LoadScene(0);
}

engine::Routine GameManager::Done(bool won) {
    // One result per match: a point that lands during the hand-over records nothing more.
    if (decided_) co_return;
    // Set before the first wait, so another call during the quarter second returns at once and
    // watchBall() gives no more points.
    decided_ = true;
    if (transition) transition->setTrigger("transition");
    if (cameraZoom) cameraZoom->setTrigger("zoom");
    co_await WaitSeconds{0.25f};
    // Recorded before the load, so the result already exists when the next scene wakes and looks
    // for it.
    recordMatch(won);
    engine::SceneLoader::LoadScene(winScene);
}

void GameManager::switchesShown(bool muted, bool vibrationOff) {
    if (audioLine) audioLine->setActive(muted);
    if (vibrateLine) vibrateLine->setActive(vibrationOff);
}

void GameManager::Pause() {
    if (!pausePanel) return;
    // The panel's own "Show" flag is the pause state, with no second copy to keep in step.
    const bool show = !pausePanel->getBool("Show");
    pausePanel->setBool("Show", show);
    if (show) {
        startRoutine(PauseRoutine());
    } else {
        // Time resumes at once on closing, without waiting for the panel to slide out.
        engine().clock().timeScale = 1;
    }
}

// The panel slides in first; time stops only if it is still up by then.
engine::Routine GameManager::PauseRoutine() {
    // Waits in real time, so the delay does not depend on the time scale. Opening and closing
    // within a third of a second finds "Show" false here and leaves time running.
    co_await engine::WaitRealSeconds{1.0f / 3.0f};
    if (pausePanel && pausePanel->getBool("Show")) engine().clock().timeScale = 0;
}

void GameManager::CharacterSelection() { engine::SceneLoader::LoadScene("Player shop"); }

void GameManager::Home() {
    // A pause may have left the scale at 0, and the clock belongs to the engine rather than to
    // this component, so it is reset before the active scene is loaded again.
    engine().clock().timeScale = 1;
    engine::SceneLoader::LoadScene(engine::SceneLoader::GetActiveScene().name);
}

}  // namespace RallexAsset
