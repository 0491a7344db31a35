/*
 * Turns date-time text into seconds since 1970 in UTC and back. Parsing tries the ISO shape, then
 * the US one; each reader walks the text with a Cursor and fills a Fields, and the year and
 * calendar checks come after, in parse. The day count and its inverse in formatIso share one
 * trick: years start in March, so that the leap day falls last.
 */
#include "engine/platform/DateTimeText.h"

#include <cctype>
#include <cstdio>

namespace engine {

namespace {

// Days from 1970-01-01 to a civil date (proleptic Gregorian).
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // January and February count as the end of the year before: 1970-01-01 becomes year 1969, day
    // 306, and the result is 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

bool leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Needs m from 1 to 12, which parse tests first.
    return m == 2 && leap(y) ? 29 : kDays[m - 1];
}

// Reads the text left to right; every reader fails without moving on a mismatch.
struct Cursor {
    std::string_view s;
    std::size_t i = 0;
    bool done() const { return i == s.size(); }
    bool lit(char c) {
        if (i < s.size() && s[i] == c) return ++i, true;
        return false;
    }
    // Between minDigits and maxDigits digits.
    bool number(int& out, int minDigits, int maxDigits) {
        // maxDigits keeps v small, and out is written even on failure.
        int n = 0, v = 0;
        while (i < s.size() && n < maxDigits && std::isdigit(static_cast<unsigned char>(s[i]))) v = v * 10 + (s[i++] - '0'), ++n;
        out = v;
        return n >= minDigits;
    }
    void skipFraction() {
        if (lit('.') || lit(','))
            while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
    }
};

struct Fields {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    int offsetSeconds = 0;
};

bool readIso(std::string_view text, Fields& f) {
    Cursor c{text};
    if (!(c.number(f.year, 4, 4) && c.lit('-') && c.number(f.month, 2, 2) && c.lit('-') && c.number(f.day, 2, 2))) return false;
    if (!(c.lit('T') || c.lit(' '))) return false;
    if (!(c.number(f.hour, 2, 2) && c.lit(':') && c.number(f.minute, 2, 2) && c.lit(':') && c.number(f.second, 2, 2))) return false;
    c.skipFraction();
    // Z must end the text; ending without a zone means UTC.
    if (c.lit('Z') || c.done()) return c.done();
    const bool east = c.lit('+');
    if (!east && !c.lit('-')) return false;
    int oh = 0, om = 0;
    if (!c.number(oh, 2, 2)) return false;
    // The colon is optional: +0530 and +05:30 both give 19800.
    c.lit(':');
    if (!c.number(om, 2, 2) || !c.done() || oh > 14 || om > 59) return false;
    f.offsetSeconds = (east ? 1 : -1) * (oh * 3600 + om * 60);
    return true;
}

bool readUs(std::string_view text, Fields& f) {
    Cursor c{text};
    if (!(c.number(f.month, 1, 2) && c.lit('/') && c.number(f.day, 1, 2) && c.lit('/') && c.number(f.year, 4, 4) && c.lit(' ')))
        return false;
    if (!(c.number(f.hour, 1, 2) && c.lit(':') && c.number(f.minute, 2, 2) && c.lit(':') && c.number(f.second, 2, 2) && c.lit(' ')))
        return false;
    const bool pm = c.lit('P');
    if (!pm && !c.lit('A')) return false;
    if (!c.lit('M') || !c.done() || f.hour < 1 || f.hour > 12) return false;
    // 12 AM becomes 0, 12 PM stays 12 and 1 PM becomes 13.
    f.hour = f.hour % 12 + (pm ? 12 : 0);
    return true;
}

}  // namespace

DateTimeText::Result DateTimeText::parse(std::string_view text) {
    Result r;
    if (text.size() > 64) {
        r.problem = "not a date-time (" + std::to_string(text.size()) + " bytes)";
        return r;
    }
    Fields f;
    // The US reader gets fresh fields, since the ISO attempt leaves its own behind: "12/23/2026
    // ..." sets the year to 12 before failing.
    if (!readIso(text, f) && !readUs(text, (f = Fields{}))) {
        r.problem = "not a date-time";
        return r;
    }
    if (f.year < kFirstYear || f.year > kLastYear) {
        r.problem = "year " + std::to_string(f.year) + " is outside " + std::to_string(kFirstYear) + "-" + std::to_string(kLastYear);
        return r;
    }
    // The month is tested before daysInMonth indexes its table with it.
    if (f.month < 1 || f.month > 12 || f.day < 1 || f.day > daysInMonth(f.year, f.month) || f.hour > 23 || f.minute > 59 || f.second > 59) {
        r.problem = "no such date or time";
        return r;
    }
    r.ok = true;
    // Local time minus its offset is UTC: 13:00 at +02:00 is 11:00.
    r.unixSeconds = daysFromCivil(f.year, f.month, f.day) * 86400 + f.hour * 3600 + f.minute * 60 + f.second - f.offsetSeconds;
    return r;
}

std::string DateTimeText::formatIso(std::int64_t t) {
    // Rounds down for times before 1970, so secs stays in 0-86399: -1 gives day -1 and 86399
    // seconds.
    std::int64_t days = t >= 0 ? t / 86400 : (t - 86399) / 86400;
    const std::int64_t secs = t - days * 86400;
    // Civil date from days (inverse of daysFromCivil).
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(days - era * 146097);
    // Takes the leap days out before dividing by 365; the last day of an era, 146096, gives 399
    // and not 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    // mp counts from March: 0 is March, 9 December, 10 January.
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2);
    char out[40];
    std::snprintf(out, sizeof out, "%04lld-%02u-%02uT%02d:%02d:%02dZ", static_cast<long long>(y), m, d, static_cast<int>(secs / 3600),
                  static_cast<int>(secs % 3600 / 60), static_cast<int>(secs % 60));
    return out;
}

}  // namespace engine
