#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// The date-time texts the time service sends and the daily reward keeps: ISO 8601
// ("2026-12-23T13:10:01Z", an offset or fractional seconds allowed, no zone meaning UTC) and
// the common "12/23/2026 1:10:01 PM" (UTC). Years outside 1970-2999 are refused: such a clock
// is wrong, and believing it would pay or withhold days.
class DateTimeText {
public:
    struct Result {
        bool ok = false;
        std::int64_t unixSeconds = 0;
        std::string problem;  // why the text was refused
    };
    static Result parse(std::string_view text);
    static std::string formatIso(std::int64_t unixSeconds);  // "YYYY-MM-DDTHH:MM:SSZ"

    static constexpr int kFirstYear = 1970, kLastYear = 2999;
};

}  // namespace engine
