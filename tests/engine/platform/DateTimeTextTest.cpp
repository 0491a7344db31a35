/*
 * Pins which date-time texts DateTimeText::parse accepts, the Unix seconds they give and the
 * reason it states for refusing the others. One test is a table of single texts; the other writes
 * times with formatIso and reads them back over about a thousand years.
 */
#include "engine/platform/DateTimeText.h"

#include <gtest/gtest.h>

using engine::DateTimeText;

TEST(DateTimeTextTest, ReadsBothFormsAndRefusesTheRest) {
    struct Case {
        std::string text;
        bool ok;
        std::int64_t seconds;  // when ok
        const char* problem;   // part of the reason when not
    };
    // The moment is ten in the morning UTC, so in the rows below 12:00 AM is ten hours earlier and
    // 12:00 PM two hours later. Offsets are taken off: 11:30 at +01:30 and 05:00 at -0500 are both
    // 10:00 UTC. A fraction of a second is dropped.
    const std::int64_t noon = 1798020000;  // 2026-12-23T10:00:00Z
    const std::vector<Case> cases = {
        {"2026-12-23T10:00:00Z", true, noon, ""},
        {"2026-12-23T10:00:00", true, noon, ""},
        {"2026-12-23 10:00:00Z", true, noon, ""},
        {"2026-12-23T10:00:00.734Z", true, noon, ""},
        {"2026-12-23T11:30:00+01:30", true, noon, ""},
        {"2026-12-23T05:00:00-0500", true, noon, ""},
        {"12/23/2026 10:00:00 AM", true, noon, ""},
        {"12/23/2026 12:00:00 AM", true, noon - 10 * 3600, ""},
        {"12/23/2026 12:00:00 PM", true, noon + 2 * 3600, ""},
        {"1/1/1970 12:00:00 AM", true, 0, ""},
        {"2/29/2028 1:02:03 PM", true, 1835442123, ""},
        {"", false, 0, "not a date-time"},
        {"garbage", false, 0, "not a date-time"},
        {"2026-12-23T10:00:00Zjunk", false, 0, "not a date-time"},
        {"12/23/2026 13:00:00 PM", false, 0, "not a date-time"},
        {"2026-02-29T00:00:00Z", false, 0, "no such date"},
        {"2026-13-01T00:00:00Z", false, 0, "no such date"},
        {"2026-12-23T24:00:00Z", false, 0, "no such date"},
        {"9999-12-31T23:59:59Z", false, 0, "year 9999"},
        {"1969-12-31T23:59:59Z", false, 0, "year 1969"},
        {std::string(1 << 20, '1'), false, 0, "1048576 bytes"},
    };
    for (const auto& c : cases) {
        const auto r = DateTimeText::parse(c.text);
        // Cut to 40 characters because one row is a megabyte long and would flood the failure
        // message.
        EXPECT_EQ(r.ok, c.ok) << c.text.substr(0, 40);
        if (c.ok) EXPECT_EQ(r.unixSeconds, c.seconds) << c.text;
        else EXPECT_NE(r.problem.find(c.problem), std::string::npos) << c.text.substr(0, 40) << ": " << r.problem;
    }
}

TEST(DateTimeTextTest, WrittenTimesReadBackTheSameAcrossTheYears) {
    // The step is 37 days, 1 hour, 1 minute and 11 seconds, so the time of day shifts along with
    // the date instead of staying at midnight.
    for (std::int64_t t = 0; t < 32503680000; t += 86400 * 37 + 3671) {  // to the year 3000
        const std::string text = DateTimeText::formatIso(t);
        const auto r = DateTimeText::parse(text);
        ASSERT_TRUE(r.ok) << text << ": " << r.problem;
        ASSERT_EQ(r.unixSeconds, t) << text;
    }
    // A fixed point, since a writer and a reader that were wrong in the same way would still agree
    // in the loop above.
    EXPECT_EQ(DateTimeText::formatIso(1798020000), "2026-12-23T10:00:00Z");
}
