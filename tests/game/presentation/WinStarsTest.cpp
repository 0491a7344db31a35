#include "game/presentation/WinStars.h"

#include <gtest/gtest.h>

TEST(WinStarsTest, StarsCountTheBallsSpentBeyondOneATarget) {
    struct Case {
        int given, left, targets, stars;
    } cases[] = {
        {3, 1, 2, 3},                // one throw a target
        {3, 2, 1, 3}, {3, 0, 2, 1},  // one miss, won with no spare left
        {5, 2, 2, 2},                // misses, but balls to spare
        {4, 0, 1, 1},                // won on the last ball after misses
        {0, 0, 0, 3},                // a level that ends on its timer with nothing thrown
        {2, 3, 1, 3},                // bought balls: more left than given
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.given << " " << c.left << " " << c.targets);
        EXPECT_EQ(WinStars::earned(c.given, c.left, c.targets), c.stars);
    }
}
