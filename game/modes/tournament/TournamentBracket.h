#pragma once
#include <string>

#include "game/core/SavedKeys.h"

namespace engine {
class Store;
}

namespace RallexAsset {

// The saved state of the current tournament: the draw of its eight places and the player's way
// through it. Place 0 is the player, 1 the first opponent; 2 and 3, 4 and 5, 6 and 7 meet in
// the first round too. Each place holds the outfit number of whoever stands there.
class TournamentBracket {
public:
    static constexpr int kMatches = 3;
    static constexpr int kPlaces = 8;
    static constexpr int kOutfits = 200;  // random outfit numbers are drawn below this

    explicit TournamentBracket(engine::Store& store) : store_(store) {}

    // A new draw around the current "Match": who the player meets in each round.
    void draw();
    // Writes a decided match: a win moves the player on (the third completes the tournament),
    // a loss ends it and takes back the matches won in it.
    void record(bool won);

    int matchesWon() const;   // in the current tournament
    int tournaments() const;  // completed
    int outfitAt(int place) const;
    // Who the player meets in the second round and in the final.
    int secondRoundPlace() const;
    int finalPlace() const;
    // The place that won the other half's first round: top (4 or 5) or bottom (6 or 7).
    int topPlace() const;
    int bottomPlace() const;

    static std::string opponentKey(int place) { return SavedKeys::Opponent + std::to_string(place); }

private:
    int get(const char* key) const;
    engine::Store& store_;
};

}  // namespace RallexAsset
