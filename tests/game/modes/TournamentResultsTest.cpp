// The results scene moves the tournament on once per decided match; the stands fill with it.
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "game/modes/match/MatchInfo.h"
#include "game/modes/tournament/DanceScene.h"
#include "game/modes/tournament/TournamentBracket.h"
#include "game/presentation/VisitorSpawner.h"
#include "tests/game/modes/CourtFixture.h"

using court_testing::Court;
using RallexAsset::TournamentBracket;

namespace {
// A match decided on the court, as the court leaves it for the results scene.
void decided(Court& c, bool won, const std::string& score = "3 - 1") {
    auto& record = c.t.engine.createObject("MatchInfo");
    auto& info = record.addComponent<MatchInfo>();
    info.won = won;
    info.scoreText = score;
    // The record is created in the scene before the results, so it must outlive the scene change
    // to be found there.
    c.t.engine.dontDestroyOnLoad(record);
}
// The three stored counters that a result may change, kept together so a case can state them
// before and after.
struct Keys {
    int matchNumber, match, tournament;
};
Keys keys(Court& c) {
    // A default of -1 shows up a key that was never written, as the expected values are all 0 or
    // more.
    return {c.store().getInt("Tournament Match Number", -1), c.store().getInt("Match", -1), c.store().getInt("Tournament", -1)};
}
}  // namespace

TEST(TournamentResultsTest, EachResultMovesTheTournamentOnAsItsKeysSay) {
    struct Case {
        Keys before;
        bool won;
        Keys after;
        const char* result;
    };
    // Each row gives the keys before, the outcome, and the keys after. In the third, match number
    // 2 becomes 3, which completes the tournament: it wraps to 0 and the tournament count rises to
    // 1. In the fourth, the two wins of this tournament are taken off again, 5 - 2 = 3. In the
    // last there is nothing to take off, so a loss changes nothing.
    const Case cases[] = {
        {{0, 0, 0}, true, {1, 1, 0}, "You won!"},  {{1, 1, 0}, true, {2, 2, 0}, "You won!"},
        {{2, 2, 0}, true, {0, 3, 1}, "Champion!"},  // the third win completes it
        {{2, 5, 1}, false, {0, 3, 1}, "You lost"},  // a loss takes back the matches won in it
        {{0, 4, 1}, false, {0, 4, 1}, "You lost"},
    };
    for (const Case& k : cases) {
        // A new court for each case keeps keys and records from leaking into the next. It starts
        // in "Game" so that both are in place before the results scene reads them.
        Court c(1, "Game");
        c.store().setInt("Tournament Match Number", k.before.matchNumber);
        c.store().setInt("Match", k.before.match);
        c.store().setInt("Tournament", k.before.tournament);
        decided(c, k.won);
        c.load("Dance scene");
        const Keys after = keys(c);
        EXPECT_EQ(after.matchNumber, k.after.matchNumber) << k.before.matchNumber << " " << k.won;
        EXPECT_EQ(after.match, k.after.match) << k.before.matchNumber << " " << k.won;
        EXPECT_EQ(after.tournament, k.after.tournament) << k.before.matchNumber << " " << k.won;
        EXPECT_EQ(c.text("Results/Canvas/Result"), k.result);
        EXPECT_EQ(c.text("Results/Canvas/Score"), "3 - 1");
        // The bonus belongs to a completed tournament, not to an ordinary win.
        EXPECT_EQ(c.object("Results/Canvas/Bonus").activeSelf(), std::string(k.result) == "Champion!");
        EXPECT_EQ(c.t.errors(), 0) << c.t.logText();
    }
}

TEST(TournamentResultsTest, AReloadOrASecondPressMovesNothingOnTwice) {
    Court c(1, "Game");
    decided(c, true);
    c.load("Dance scene");
    EXPECT_EQ(keys(c).matchNumber, 1);
    // The first load has used up the record, so the second finds no result to apply. Applying it
    // again would make the number 2.
    c.load("Dance scene");
    EXPECT_EQ(keys(c).matchNumber, 1) << "the record was taken once";
    EXPECT_EQ(c.text("Results/Canvas/Tournament"), "Tournament #1");
    auto& scene = *c.t.engine.findObjectOfType<RallexAsset::DanceScene>();
    scene.NextMatch();
    // Both buttons are pressed before a frame runs. The first one decides, so the game goes to the
    // next match and Home has no effect.
    scene.Home();
    c.t.frames(3);
    EXPECT_EQ(c.scene(), "Tournament");
}

TEST(TournamentResultsTest, TheDrawAtATournamentsStartPlacesTheNextTwoOpponents) {
    // The draw is random, so several seeds are tried; the checks state what has to hold whichever
    // place is drawn.
    for (const std::uint32_t seed : {1u, 2u, 3u, 7u, 2024u}) {
        Court c(seed, "Game");
        c.store().setInt("Match", 6);
        TournamentBracket bracket(c.store());
        bracket.draw();
        // Places 2 and 3, 4 and 5, and 6 and 7 are pairs, and the draw picks one place from each.
        const int second = bracket.secondRoundPlace(), top = bracket.topPlace(), bottom = bracket.bottomPlace();
        EXPECT_TRUE(second == 2 || second == 3) << seed;
        EXPECT_TRUE(top == 4 || top == 5) << seed;
        EXPECT_TRUE(bottom == 6 || bottom == 7) << seed;
        // The outfits of the player's opponents follow the match count: with 6 matches won, the
        // three rounds bring outfits 6, 7 and 8.
        EXPECT_EQ(bracket.outfitAt(1), 6);
        EXPECT_EQ(bracket.outfitAt(second), 7);
        EXPECT_EQ(bracket.outfitAt(bracket.finalPlace()), 8);
        // The remaining places may hold other outfits, so these are held only to the permitted
        // range.
        for (int place = 2; place < TournamentBracket::kPlaces; ++place) {
            EXPECT_GE(bracket.outfitAt(place), 0);
            EXPECT_LT(bracket.outfitAt(place), TournamentBracket::kOutfits + 8);
        }
    }
}

TEST(TournamentResultsTest, TheBracketShowsHowFarThePlayerCame) {
    Court c(1, "Game");
    // The win takes the match number from 1 to 2, so the player stands in the final: known in all
    // three rounds, with a named opponent, while the champion is still open.
    c.store().setInt("Tournament Match Number", 1);
    decided(c, true);
    c.load("Dance scene");
    EXPECT_EQ(c.text("Results/Canvas/Bracket/First0/Label"), "You");
    EXPECT_EQ(c.text("Results/Canvas/Bracket/Second0/Label"), "You");
    EXPECT_EQ(c.text("Results/Canvas/Bracket/Final0/Label"), "You");
    EXPECT_NE(c.text("Results/Canvas/Bracket/Final1/Label"), RallexAsset::DanceScene::kUnknown);
    EXPECT_EQ(c.text("Results/Canvas/Bracket/Champion/Label"), RallexAsset::DanceScene::kUnknown);
    EXPECT_EQ(c.text("Results/Canvas/Next/Label"), "Next match");
}

TEST(TournamentResultsTest, TheStandsFillByHalfThreeQuartersAndFiveSixthsThroughATournament) {
    struct Case {
        int matchNumber;
        double fill;
    };
    // The expected fill is 1 - 1/chance, where chance is twice the match number plus 2: 2, 4 and 6
    // give 1/2, 3/4 and 5/6.
    for (const Case k : {Case{0, 1.0 / 2}, Case{1, 3.0 / 4}, Case{2, 5.0 / 6}}) {
        int seated = 0, seats = 0;
        // Seats are summed over four seeds, because a single draw could stray further from the
        // expected share than the 0.05 allowed.
        for (const std::uint32_t seed : {1u, 7u, 2024u, 5u}) {
            Court c(seed, "Game");
            c.store().setInt("Tournament Match Number", k.matchNumber);
            c.load("Tournament");
            auto& stands = *c.manager().visitors;
            EXPECT_EQ(stands.chance(), k.matchNumber * 2 + 2);
            seated += stands.seated();
            seats += stands.seats();
        }
        EXPECT_NEAR(static_cast<double>(seated) / seats, k.fill, 0.05) << k.matchNumber << ": " << seated << " of " << seats;
    }
}
