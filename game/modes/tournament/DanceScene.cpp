/*
 * Turns a decided match into tournament progress and puts it on the results screen. On waking it
 * consumes the match record and moves the stored bracket on; on start it draws labels and bracket
 * from that new state. The result flags, score and `reached_` carry the outcome from the first
 * step to the second. SetDancers reads the same flags, so the record has to be taken before it is
 * called. The buttons share one guarded way out.
 */
#include "game/modes/tournament/DanceScene.h"

#include "engine/anim/Animator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/store/Store.h"
#include "engine/ui/Text.h"
#include "game/core/SavedKeys.h"
#include "game/modes/match/MatchInfo.h"
#include "game/modes/tournament/TournamentBracket.h"

namespace RallexAsset {

LOBSHOT_REGISTER(DanceScene, "RallexAsset.DanceScene")
    .field("titles", &DanceScene::titles)
    .field("names", &DanceScene::names)
    .field("tournamentLabel", &DanceScene::tournamentLabel)
    .field("titleLabel", &DanceScene::titleLabel)
    .field("resultLabel", &DanceScene::resultLabel)
    .field("scoreLabel", &DanceScene::scoreLabel)
    .field("firstRound", &DanceScene::firstRound)
    .field("secondRound", &DanceScene::secondRound)
    .field("finalRound", &DanceScene::finalRound)
    .field("champion", &DanceScene::champion)
    .field("nextButton", &DanceScene::nextButton)
    .field("bonusButton", &DanceScene::bonusButton)
    .field("nextLabel", &DanceScene::nextLabel)
    .field("courtScene", &DanceScene::courtScene)
    .field("bonusScene", &DanceScene::bonusScene)
    .field("gameScene", &DanceScene::gameScene)
    .method("NextMatch", &DanceScene::NextMatch)
    .method("BonusRound", &DanceScene::BonusRound)
    .method("Home", &DanceScene::Home);

namespace {
void setText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (label) label->text = text;
}
}  // namespace

void DanceScene::awake() {
    // Read before takeResult() gives the result to the bracket, so this is the number as it stood
    // when the scene opened.
    opponentOutfit_ = engine().store().getInt(SavedKeys::Match, 0);
    takeResult();
}

// The decided match is taken once: the record goes with it, so a reload of this scene moves
// nothing on.
void DanceScene::takeResult() {
    auto records = engine().findObjectsOfType<MatchInfo>(true);
    if (records.empty()) return;
    TournamentBracket bracket(engine().store());
    // Taken before record() changes the count, because `reached_` is worked out from it below.
    const int before = bracket.matchesWon();
    hadResult_ = true;
    won_ = records.front()->won;
    score_ = records.front()->scoreText;
    // The first record supplies the result, but every one found is destroyed, so none is left to
    // be counted later.
    for (auto* r : records) engine().destroy(r->gameObject());
    bracket.record(won_);
    // A win that leaves the count at 0 has finished the tournament. Winning with 2 behind you
    // gives `completed_` true and `reached_` 3, where the bracket itself would already say 0.
    // Losing with 1 behind you keeps `reached_` at 1.
    completed_ = won_ && bracket.matchesWon() == 0;
    reached_ = won_ ? before + 1 : before;
}

void DanceScene::start() {
    TournamentBracket bracket(engine().store());
    // Without a fresh result the stored count is still that of the running tournament and can be
    // used directly.
    if (!hadResult_) reached_ = bracket.matchesWon();
    showLabels(bracket);
    showBracket(bracket);
}

std::string DanceScene::nameOf(const TournamentBracket& bracket, int place) const {
    // Place 0 is the player and has no entry in `names`.
    if (place == 0) return "You";
    if (names.empty()) return "#" + std::to_string(bracket.outfitAt(place));
    const int n = static_cast<int>(names.size());
    // Wraps the outfit number into the list, negative ones included: with 3 names, outfit 4 takes
    // index 1 and outfit -1 takes index 2.
    return names[static_cast<std::size_t>(((bracket.outfitAt(place) % n) + n) % n)];
}

void DanceScene::showLabels(const TournamentBracket& bracket) {
    // A completed tournament has already been counted: it is the one before the current.
    const int number = bracket.tournaments() + (completed_ ? 0 : 1);
    setText(tournamentLabel, "Tournament #" + std::to_string(number));
    if (titleLabel && !titles.empty()) {
        // Titles repeat in order, counting from tournament 1: with 3 titles, tournament 4 gets the
        // first one again.
        const auto& title = titles[static_cast<std::size_t>((number - 1) % static_cast<int>(titles.size()))];
        titleLabel->text = title.name;
        titleLabel->color = title.textColor;
    }
    setText(scoreLabel, score_);
    if (!hadResult_) {
        setText(resultLabel, "");
    } else if (completed_) {
        setText(resultLabel, "Champion!");
    } else {
        setText(resultLabel, won_ ? "You won!" : "You lost");
    }
    if (bonusButton) bonusButton->setActive(completed_);
    // A lost match ends the run just as a completed tournament does, so both offer a new one.
    setText(nextLabel, completed_ || (hadResult_ && !won_) ? "New tournament" : "Next match");
}

void DanceScene::showBracket(const TournamentBracket& bracket) {
    // Bounded by the boxes content supplies as well as by the bracket's places, so a shorter
    // layout fills what it has.
    for (int place = 0; place < static_cast<int>(firstRound.size()) && place < TournamentBracket::kPlaces; ++place)
        setText(firstRound[static_cast<std::size_t>(place)], nameOf(bracket, place));
    // Later rounds show who came through once the player has played that far.
    const int second[] = {0, bracket.secondRoundPlace(), bracket.topPlace(), bracket.bottomPlace()};
    for (std::size_t i = 0; i < secondRound.size() && i < 4; ++i)
        setText(secondRound[i], reached_ >= 1 ? nameOf(bracket, second[i]) : kUnknown);
    // After one win `reached_` is 1: the second round has names while the final and the champion
    // still show "?".
    const int finalists[] = {0, bracket.finalPlace()};
    for (std::size_t i = 0; i < finalRound.size() && i < 2; ++i)
        setText(finalRound[i], reached_ >= 2 ? nameOf(bracket, finalists[i]) : kUnknown);
    setText(champion, reached_ >= 3 ? nameOf(bracket, 0) : kUnknown);
}

void DanceScene::SetDancers(engine::Animator* playerAnim, engine::Animator* opponentAnim) {
    // The winner dances; the other one looks on.
    engine::Animator* dancer = !hadResult_ || won_ ? playerAnim : opponentAnim;
    // Compared by pointer, so the other role falls to whichever animator was not chosen; either
    // may be null.
    engine::Animator* other = dancer == playerAnim ? opponentAnim : playerAnim;
    if (dancer) dancer->setTrigger("Dance");
    if (other) other->setTrigger("Sad");
}

void DanceScene::leaveFor(const std::string& scene) {
    // The first button pressed decides the destination; later presses are ignored while the load
    // is under way.
    if (leaving_) return;
    leaving_ = true;
    engine::SceneLoader::LoadScene(scene);
}

void DanceScene::NextMatch() { leaveFor(courtScene); }
void DanceScene::BonusRound() { leaveFor(bonusScene); }
void DanceScene::Home() { leaveFor(gameScene); }

}  // namespace RallexAsset
