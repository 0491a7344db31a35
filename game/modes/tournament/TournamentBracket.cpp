/*
 * Keeps a tournament's progress and draw in the store; nothing is cached here, so the getters read
 * the saved values, with 0 for an absent one. record() moves things on: it makes the draw when the
 * first match is decided, then advances or rewinds Match and the match number. The draw derives
 * outfits from Match, so it has to run before record() changes it.
 */
#include "game/modes/tournament/TournamentBracket.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/store/Store.h"
#include "game/core/SavedKeys.h"

namespace RallexAsset {

int TournamentBracket::get(const char* key) const { return store_.getInt(key, 0); }

int TournamentBracket::matchesWon() const { return get(SavedKeys::TournamentMatchNumber); }
int TournamentBracket::tournaments() const { return get(SavedKeys::Tournament); }
int TournamentBracket::outfitAt(int place) const {
    return place == 0 ? store_.getInt(SavedKeys::Player, 0) : store_.getInt(opponentKey(place), 0);
}
int TournamentBracket::secondRoundPlace() const { return get(SavedKeys::MiddleLayerPlayerOpponent); }
int TournamentBracket::topPlace() const { return get(SavedKeys::MiddleLayerTopCharacter); }
int TournamentBracket::bottomPlace() const { return get(SavedKeys::MiddleLayerBottomCharacter); }
// A saved 0 sends the top place to the final, other values the bottom one.
int TournamentBracket::finalPlace() const { return get(SavedKeys::MiddleLayerWinner) == 0 ? topPlace() : bottomPlace(); }

void TournamentBracket::draw() {
    const int match = get(SavedKeys::Match);
    auto batch = store_.batch();
    const int second = engine::Random::Range(2, 4);
    const int top = engine::Random::Range(4, 6);
    const int bottom = engine::Random::Range(6, 8);
    const int winner = engine::Random::Range(0, 2);
    store_.setInt(SavedKeys::MiddleLayerPlayerOpponent, second);
    store_.setInt(SavedKeys::MiddleLayerTopCharacter, top);
    store_.setInt(SavedKeys::MiddleLayerBottomCharacter, bottom);
    store_.setInt(SavedKeys::MiddleLayerWinner, winner);
    // With Match at 7, the first opponent wears 7, the second-round one 8 and the finalist 9, the
    // same values Match reaches with each win.
    store_.setInt(opponentKey(1), match);
    for (int place = 2; place <= 3; ++place)
        store_.setInt(opponentKey(place), place == second ? match + 1 : engine::Random::Range(0, kOutfits));
    for (int place = 4; place < kPlaces; ++place) store_.setInt(opponentKey(place), engine::Random::Range(0, kOutfits));
    // Whoever comes through the other half wears the final's outfit.
    store_.setInt(opponentKey(winner == 0 ? top : bottom), match + 2);
}

void TournamentBracket::record(bool won) {
    // A saved count outside 0 to 2 is pulled into range, so a stored 5 counts as the final and a
    // win completes the tournament.
    const int before = std::clamp(matchesWon(), 0, kMatches - 1);
    const int match = get(SavedKeys::Match);
    if (before == 0) draw();
    auto batch = store_.batch();
    // Losing the final with Match at 9 gives 9 - 2 = 7, the first opponent's number.
    if (!won) {
        // The next attempt meets the same opponents again, from the first.
        store_.setInt(SavedKeys::Match, std::max(0, match - before));
        store_.setInt(SavedKeys::TournamentMatchNumber, 0);
        return;
    }
    store_.setInt(SavedKeys::Match, match + 1);
    if (before + 1 < kMatches) {
        store_.setInt(SavedKeys::TournamentMatchNumber, before + 1);
        return;
    }
    store_.setInt(SavedKeys::TournamentMatchNumber, 0);
    store_.setInt(SavedKeys::Tournament, tournaments() + 1);
}

}  // namespace RallexAsset
