/*
 * Drives a tournament run one frame at a time, choosing its action from what the scene holds. A
 * court is handed to the rally player, a results screen is counted once and then left by its
 * button, and otherwise the play screen's tournament button is pressed while tournaments are still
 * wanted. A press spans two frames: press() puts the finger down and the next frame() lifts it
 * before looking at the scene.
 */
#include "app/host/TournamentAutoplay.h"

#include "app/host/InputScript.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/store/Store.h"
#include "engine/ui/Button.h"
#include "game/core/SavedKeys.h"
#include "game/modes/tournament/DanceScene.h"
#include "game/modes/tournament/GameManager.h"
#include "game/modes/tournament/TournamentEntry.h"

namespace host {

namespace {
constexpr const char* kEntry = "UI/PlayScreen/TournamentButton";
constexpr const char* kNext = "Results/Canvas/Next";
}  // namespace

bool TournamentAutoplay::inTournament(engine::Engine& e) {
    return e.findObjectOfType<RallexAsset::GameManager>() || e.findObjectOfType<RallexAsset::DanceScene>();
}

bool TournamentAutoplay::press(engine::Engine& e, const char* path, double now) {
    // Refused presses leave lastPress_ alone, so a button that is not ready is tried again on the
    // next frame.
    if (now - lastPress_ < kBetweenPresses) return false;
    auto* g = e.find(path);
    auto* button = g ? g->getComponent<engine::Button>() : nullptr;
    if (!button || !button->isInteractable() || !pressObject(e, path, &pressAt_)) return false;
    lastPress_ = now;
    releasePending_ = true;
    return true;
}

void TournamentAutoplay::results(engine::Engine& e, double now) {
    auto* scene = e.findObjectOfType<RallexAsset::DanceScene>();
    // The scene is remembered so that a result shown for many frames counts as one match.
    if (!scene || scene == resultsSeen_.get() || !scene->hadResult()) return;
    resultsSeen_ = scene;
    resultsSince_ = now;
    (scene->won() ? won_ : lost_) += 1;
    // A win that leaves the saved match number at 0 counts as the end of a tournament; an absent
    // key reads as 0 too.
    const bool completed = scene->won() && e.store().getInt(SavedKeys::TournamentMatchNumber, 0) == 0;
    if (completed) ++completed_;
    print_(std::string("tournament match ") + (scene->won() ? "won" : "lost") +
           " tournament=" + std::to_string(e.store().getInt(SavedKeys::Tournament, 0)) +
           " match=" + std::to_string(e.store().getInt(SavedKeys::Match, 0)) + (completed ? " completed" : ""));
}

bool TournamentAutoplay::frame(engine::Engine& e, double now) {
    if (releasePending_) {
        e.input().pointerUp(pressAt_);
        releasePending_ = false;
        return false;
    }
    if (e.findObjectOfType<RallexAsset::GameManager>()) return rally_.frame(e);
    if (e.findObjectOfType<RallexAsset::DanceScene>()) {
        results(e, now);
        // Once done, the results stay up: the run is over.
        return !done() && now - resultsSince_ >= kReadResults && press(e, kNext, now);
    }
    auto* entry = e.findObjectOfType<RallexAsset::TournamentEntry>();
    return wanted() && entry && press(e, kEntry, now);
}

}  // namespace host
