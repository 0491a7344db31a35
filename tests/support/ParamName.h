/*
 * Builds readable pieces of parameterised test names from text, numbers and easing values.
 * GoogleTest accepts only letters, digits and underscores there and wants each name unique within
 * its suite.
 */
#pragma once
#include <cctype>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/tween/Ease.h"

namespace testing_support {

// A readable test name from any text: its words run together, each capitalised, only letters and
// digits kept ("stretched with margins" -> "StretchedWithMargins").
inline std::string paramName(std::string_view text) {
    // Texts that differ only in punctuation or spacing collide: "a b" and "a-b" both give "AB".
    std::string out;
    bool upper = true;
    for (const char c : text) {
        // The cast matters because isalnum is undefined for a negative char, which a non-ASCII
        // byte can be.
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            upper = true;
            continue;
        }
        out += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        upper = false;
    }
    return out.empty() ? "Unnamed" : out;
}

// A number in a test name: 0.25 -> "0_25".
inline std::string paramNumber(float v) {
    // Rounds to three decimals, then trims: 2 goes from "2.000000" to "2." to "2", and -0.5
    // becomes "m0_5".
    std::string s = std::to_string(std::round(v * 1000) / 1000);
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    for (char& c : s) c = c == '.' ? '_' : c == '-' ? 'm' : c;
    return s;
}

inline std::string easeName(engine::Ease e) {
    // Indexed by the enum's value, so the order must follow engine::Ease; a value past the 31
    // names, such as 31, gives "Ease31".
    static constexpr const char* names[] = {"Linear",    "InSine",     "OutSine",    "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
                                            "InCubic",   "OutCubic",   "InOutCubic", "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
                                            "OutQuint",  "InOutQuint", "InExpo",     "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
                                            "InOutCirc", "InBack",     "OutBack",    "InOutBack", "InElastic", "OutElastic", "InOutElastic",
                                            "InBounce",  "OutBounce",  "InOutBounce"};
    const auto i = static_cast<std::size_t>(e);
    return i < std::size(names) ? names[i] : "Ease" + std::to_string(i);
}

}  // namespace testing_support
