/*
 * Runs the daily calendar of the Game scene against a clock that stands still or a scripted time
 * server. A test first writes the stored day and last claim and sets the time, and only then loads
 * the scene, because the calendar compares them while it starts. From there it presses day tiles,
 * steps frames and reads the button text, the open tiles, the coins and the log.
 */
#include "game/meta/DailyRewardsManagerScript.h"

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "tests/game/meta/DailyFixture.h"

using daily_testing::Daily;
using daily_testing::kHour;
using daily_testing::kNoon;
using engine::DateTimeText;

TEST(DailyRewardsTest, FirstStartPaysDayOneOnceAndCountsDownFromADay) {
    Daily d;
    d.load();
    EXPECT_EQ(d.claimText(), "CLAIM");
    EXPECT_EQ(d.openDays(), std::vector<int>{1});
    EXPECT_EQ(d.daily().days[0]->getComponent<engine::Image>()->sprite, d.daily().availabe[0]);
    EXPECT_EQ(d.daily().days[1]->getComponent<engine::Image>()->sprite, d.daily().unavailable[1]);
    ASSERT_TRUE(d.openWindow());

    EXPECT_TRUE(d.claim(1));
    EXPECT_FALSE(d.claim(1));  // a second press in the same frame
    EXPECT_EQ(d.coins(), 20);
    EXPECT_EQ(d.store().getInt("Day"), 2);
    EXPECT_EQ(d.store().getString("FirstTime"), "1");
    EXPECT_EQ(d.store().getString("LastTime"), DateTimeText::formatIso(kNoon));
    EXPECT_TRUE(d.daily().days[0]->transform().child(0)->gameObject().activeSelf());  // claimed mark
    EXPECT_NE(d.t.logText().find("REWARD DAY 1"), std::string::npos);

    // The old text is still up in the first frame, then the count drops once a second from
    // 24:00:00; after 3.5 s three steps have been made, to 59, 58 and 57.
    const auto shown = d.countdown(3.5f);
    EXPECT_EQ(shown.front(), "CLAIM");
    EXPECT_EQ(shown.at(1), "23:59:59");
    EXPECT_EQ(shown.back(), "23:59:57");
    // The window has closed itself and the flying coins are gone once faded.
    EXPECT_FALSE(d.daily().Window->activeSelf());
    EXPECT_TRUE(d.daily().ConfiteeParent->transform().children().empty());

    // Around the close at 4 s the button may read "CLAIM" for a moment: the tiles still pay nothing.
    d.t.seconds(0.6f);
    // Shown by force so that a refused press is down to the tiles and not to a hidden window.
    d.daily().Window->setActive(true);
    for (int day = 1; day <= 7; ++day) EXPECT_FALSE(d.claim(day)) << day;
    EXPECT_EQ(d.coins(), 20);
    d.t.seconds(1.0f);
    // 5.1 s after the claim, 3.5 + 0.6 + 1.0, five steps have been made from 24:00:00.
    EXPECT_EQ(d.claimText(), "23:59:55");
}

TEST(DailyRewardsTest, RestartMeasuresTheTimeSinceTheLastClaim) {
    struct Case {
        const char* what;
        std::string lastTime;
        std::int64_t now;
        int storedDay;
        std::vector<int> open;
        std::string firstShown;  // countdown's first text when nothing opens
        const char* warning;
    };
    const std::string last = DateTimeText::formatIso(kNoon);
    // The clock is fixed, so the calendar counts down by itself. At 10:20:30 after the claim
    // 13:39:30 is left, and one step at the load and one during the 1.1 s watched give 13:39:28.
    // From 11 PM to 10 AM is 11 hours, which leaves 13:00:00 and shows 12:59:58. A clock behind
    // the claim gets a full day's wait, hence 23:59:58.
    const std::vector<Case> cases = {
        {"30 hours keep the streak", last, kNoon + 30 * kHour, 4, {4}, "", nullptr},
        {"50 hours break it", last, kNoon + 50 * kHour, 4, {1}, "", nullptr},
        {"exactly one day", last, kNoon + 24 * kHour, 6, {6}, "", nullptr},
        {"10:20:30 later", last, kNoon + 10 * kHour + 20 * 60 + 30, 4, {}, "13:39:28", nullptr},
        {"the common form is read back", "12/23/2026 10:00:00 AM", kNoon + 30 * kHour, 3, {3}, "", nullptr},
        {"the common form, afternoon", "12/22/2026 11:00:00 PM", kNoon, 3, {}, "12:59:58", nullptr},
        {"a clock behind the claim", last, kNoon - 5 * kHour, 4, {}, "23:59:58", "before the last claim"},
        {"an unreadable LastTime counts as no claim", "yesterday-ish", kNoon, 5, {1}, "", "cannot be read"},
        {"a Day out of the cycle starts over", last, kNoon + 30 * kHour, 99, {1}, "", "is not 1-7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Daily d;
        d.claimedBefore(c.storedDay, c.lastTime);
        *d.now = c.now;
        d.load();
        EXPECT_EQ(d.openDays(), c.open);
        if (c.open.empty()) {
            EXPECT_FALSE(d.daily().RewardIsAvilable);
            EXPECT_EQ(d.countdown(1.1f).back(), c.firstShown);
        }
        if (c.warning) {
            EXPECT_NE(d.t.logText().find(c.warning), std::string::npos) << d.t.logText();
        }
        EXPECT_EQ(d.t.errors(), 0) << d.t.logText();
        EXPECT_EQ(d.coins(), 0);
    }
}

TEST(DailyRewardsTest, EveryDayPaysItsAmountAndDaySevenWrapsToOne) {
    for (int day = 1; day <= 7; ++day) {
        SCOPED_TRACE(day);
        Daily d;
        // 25 hours is past the one-day wait but short of the 50 that break the streak, so the
        // stored day is the one that opens.
        d.claimedBefore(day, DateTimeText::formatIso(kNoon - 25 * kHour));
        d.load();
        ASSERT_TRUE(d.openWindow());
        EXPECT_TRUE(d.claim(day));
        EXPECT_EQ(d.coins(), DailyRewardsManagerScript::kDayCoins[day - 1]);
        EXPECT_EQ(d.store().getInt("Day"), day == 7 ? 1 : day + 1);
        EXPECT_EQ(d.daily().CoinConfitte ? d.daily().ConfiteeParent->transform().children().size() : 0u,
                  static_cast<std::size_t>(d.daily().instantiatedCoins));
    }
}

TEST(DailyRewardsTest, ReloadingTheSceneAfterAClaimPaysNothingMore) {
    Daily d;
    d.load();
    ASSERT_TRUE(d.openWindow());
    d.claim(1);
    d.t.seconds(2.0f);
    d.load();  // the next level
    EXPECT_FALSE(d.openWindow());
    EXPECT_TRUE(d.openDays().empty());
    // The new scene starts from the stored claim time and not from where the old countdown stood.
    // The claim was made at the same fixed time, so a full day is left again and two steps show
    // 23:59:58.
    EXPECT_EQ(d.countdown(1.1f).back(), "23:59:58");  // this device clock stood still
    EXPECT_EQ(d.coins(), 20);
}

TEST(DailyRewardsTest, TheCountdownsEndFetchesTheTimeAndOpensTheNextDay) {
    Daily d;
    auto& server = d.useServer();
    int answers = 0;
    server.answer = [&]() -> std::optional<engine::HttpResponse> {
        ++answers;
        // The first answer is 5 s short of a full day since the claim, the second 1 s past it (-5
        // + 6), as if the countdown had run in real time.
        return daily_testing::okReply(DateTimeText::formatIso(kNoon + 24 * kHour - 5 + (answers > 1 ? 6 : 0)));
    };
    d.claimedBefore(2, DateTimeText::formatIso(kNoon));
    d.load();
    EXPECT_EQ(server.asked.at(0), "https://time.test/MobileGames/time.php");
    EXPECT_TRUE(d.openDays().empty());
    const auto shown = d.countdown(7.0f);
    // The parts are not padded with zeros. Five seconds were left at the load, so the second text
    // seen is 3.
    EXPECT_EQ(shown.at(1), "0:0:3");
    EXPECT_EQ(shown.back(), "CLAIM");
    // One request at the load and one when the count ran out; the seconds in between are counted
    // without the server.
    EXPECT_EQ(answers, 2);
    EXPECT_EQ(d.openDays(), std::vector<int>{2});
}

TEST(DailyRewardsTest, FailedFetchesRetryWithGrowingWaitsAndNothingOpensMeanwhile) {
    struct Case {
        const char* what;
        std::optional<engine::HttpResponse> reply;  // unset: the server never answers
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"garbage", daily_testing::okReply("<html>teapot</html>"), "not a date-time"},
        {"server error", engine::HttpResponse{false, 500, "oops", "HTTP status 500"}, "HTTP status 500"},
        {"a megabyte", daily_testing::okReply(std::string(1 << 20, '7')), "(1048576 bytes)"},
        {"year 9999", daily_testing::okReply("9999-01-01T00:00:00Z"), "year 9999"},
        {"before 1970", daily_testing::okReply("1969-12-31T23:59:59Z"), "year 1969"},
        {"no network", engine::HttpResponse{false, 0, "", "Could not resolve host"}, "Could not resolve host"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Daily d;
        auto& server = d.useServer();
        server.answer = [&] { return c.reply; };
        d.load();
        const long long startFrame = d.t.engine.clock().frameCount;
        d.t.seconds(40.0f);
        // 40 s at 60 frames a second are about 2400 frames; waiting for a reply must not hold them
        // up.
        EXPECT_GT(d.t.engine.clock().frameCount - startFrame, 2000);  // the game went on framing
        EXPECT_TRUE(d.openDays().empty());
        EXPECT_EQ(d.claimText(), "DAILY");  // the scene's text until a time arrives
        // Waits of 2, 4, 8 and 16 s fit in 40 s: five requests, five failures logged.
        EXPECT_EQ(server.asked.size(), c.reply ? 5u : 1u);
        if (c.reply) {
            EXPECT_EQ(d.t.errors(), 5) << d.t.logText();
            EXPECT_NE(d.t.logText().find(std::string("null: call backend again")), std::string::npos);
            EXPECT_NE(d.t.logText().find(c.logged), std::string::npos) << d.t.logText();
            EXPECT_NE(d.t.logText().find("next try in 16 s"), std::string::npos);
            EXPECT_LT(d.t.logText().size(), 4000u);  // a huge reply is not copied into the log
        }
        EXPECT_EQ(d.coins(), 0);
        // The server mends: the next try opens the reward.
        server.answer = [] { return daily_testing::okReply(DateTimeText::formatIso(kNoon)); };
        // The request that was never answered is still queued, so the mended server has to answer
        // that one; no retry was started beside it.
        if (!c.reply) server.poll();
        // The waits 2 + 4 + 8 + 16 put the fifth failure at about 30 s, and the 32 s wait after it
        // ends near 62 s. The 40 s before and these 33 s reach 73 s, enough for that try.
        d.t.seconds(33.0f);
        EXPECT_EQ(d.openDays(), std::vector<int>{1});
    }
}

TEST(DailyRewardsTest, RetryWaitsDoubleUpToTwoMinutes) {
    const float expected[] = {2, 4, 8, 16, 32, 64, 120, 120, 120};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(DailyRewardsManagerScript::retryWait(i), expected[i]) << i;
    // 64 doubled is 128 and is cut to 120; a very large attempt count must give the same and not
    // overflow on the way.
    EXPECT_EQ(DailyRewardsManagerScript::retryWait(1000000), 120);
}

TEST(DailyRewardsTest, WithoutATimeServerTheDeviceClockIsNamedOnce) {
    Daily d;
    d.load();
    d.load();
    const std::string log = d.t.logText();
    const std::string line = "the calendar follows this device's clock";
    ASSERT_NE(log.find(line), std::string::npos);
    // The first and last place found being the same means one occurrence, although the scene was
    // loaded twice.
    EXPECT_EQ(log.find(line), log.rfind(line));
}

TEST(DailyRewardsTest, TheWindowFadesInOnlyOnClaimAndOutWhenClosed) {
    Daily d;
    d.claimedBefore(2, DateTimeText::formatIso(kNoon - kHour));
    d.load();
    EXPECT_FALSE(d.openWindow());  // counting down
    Daily e;
    e.load();
    ASSERT_TRUE(e.openWindow());
    auto& daily = e.daily();
    EXPECT_EQ(daily.Window->transform().position(), daily.In->transform().position());
    EXPECT_FLOAT_EQ(daily.WindowImage->color.a, 0);
    e.t.seconds(1.1f);
    EXPECT_NEAR(daily.WindowImage->color.a, 0.7f, 1e-4);
    for (auto& text : daily.Fade_Text) EXPECT_NEAR(text->color.a, 1.0f, 1e-4);
    daily.HideDailyRewardsPanel();
    e.t.seconds(0.5f);
    // Partway through the fade the window must still be active, or it would vanish at once; it is
    // switched off only at the end.
    EXPECT_TRUE(daily.Window->activeSelf());
    e.t.seconds(0.6f);
    EXPECT_FALSE(daily.Window->activeSelf());
    EXPECT_EQ(e.coins(), 0);
}
