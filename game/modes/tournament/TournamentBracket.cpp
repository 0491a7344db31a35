#include "game/modes/tournament/TournamentBracket.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/store/Store.h"

namespace RallexAsset {

int TournamentBracket::get(const char* key) const { return store_.getInt(key, 0); }

int TournamentBracket::matchesWon() const { return get("Tournament Match Number"); }
int TournamentBracket::tournaments() const { return get("Tournament"); }
int TournamentBracket::outfitAt(int place) const { return place == 0 ? store_.getInt("Player", 0) : store_.getInt(opponentKey(place), 0); }
int TournamentBracket::secondRoundPlace() const { return get("Middle Layer Player Opponent"); }
int TournamentBracket::topPlace() const { return get("Middle Layer Top Character"); }
int TournamentBracket::bottomPlace() const { return get("Middle Layer Bottom Character"); }
int TournamentBracket::finalPlace() const { return get("Middle Layer Winner") == 0 ? topPlace() : bottomPlace(); }

void TournamentBracket::draw() {
    const int match = get("Match");
    auto batch = store_.batch();
    const int second = engine::Random::Range(2, 4);
    const int top = engine::Random::Range(4, 6);
    const int bottom = engine::Random::Range(6, 8);
    const int winner = engine::Random::Range(0, 2);
    store_.setInt("Middle Layer Player Opponent", second);
    store_.setInt("Middle Layer Top Character", top);
    store_.setInt("Middle Layer Bottom Character", bottom);
    store_.setInt("Middle Layer Winner", winner);
    store_.setInt(opponentKey(1), match);
    for (int place = 2; place <= 3; ++place)
        store_.setInt(opponentKey(place), place == second ? match + 1 : engine::Random::Range(0, kOutfits));
    for (int place = 4; place < kPlaces; ++place) store_.setInt(opponentKey(place), engine::Random::Range(0, kOutfits));
    // Whoever comes through the other half wears the final's outfit.
    store_.setInt(opponentKey(winner == 0 ? top : bottom), match + 2);
}

void TournamentBracket::record(bool won) {
    const int before = std::clamp(matchesWon(), 0, kMatches - 1);
    const int match = get("Match");
    if (before == 0) draw();
    auto batch = store_.batch();
    if (!won) {
        // The next attempt meets the same opponents again, from the first.
        store_.setInt("Match", std::max(0, match - before));
        store_.setInt("Tournament Match Number", 0);
        return;
    }
    store_.setInt("Match", match + 1);
    if (before + 1 < kMatches) {
        store_.setInt("Tournament Match Number", before + 1);
        return;
    }
    store_.setInt("Tournament Match Number", 0);
    store_.setInt("Tournament", tournaments() + 1);
}

}  // namespace RallexAsset
