#include "game/core/SavedKeys.h"

#include <gtest/gtest.h>

#include <string_view>

#include "game/core/Consts.h"

// Saves already on players' disks hold these texts. The odd spellings, spaces and prefixes are
// the ones a tidy-up would "fix" and so orphan every save.
TEST(SavedKeysTest, KeysKeepTheTextsOfSavesOnDisk) {
    struct Case {
        std::string_view key, onDisk;
    };
    const Case cases[] = {
        {Consts::ScoredBalls, "ScaredBalls"},
        {Consts::AvilableCoins, "AvilableCoins"},
        {SavedKeys::IsSelectedEnvirommentbefore, "IsSelectedEnvirommentbefore"},
        {SavedKeys::SpeachPubleForOnce, "SpeachPubleForOnce"},
        {SavedKeys::FirstTimeShowToturial, "FirstTimeShowToturial"},
        {SavedKeys::BonusMax, "Bonus max"},
        {SavedKeys::TournamentMatchNumber, "Tournament Match Number"},
        {SavedKeys::MiddleLayerPlayerOpponent, "Middle Layer Player Opponent"},
        {SavedKeys::Opponent, "Opponent "},
        {SavedKeys::Unlocked, "Unlocked"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.key, c.onDisk);
}
