/*
 * Ties the RewardType values to their text names through one table: start-up code registers the
 * pairs for content, and rewardTypeName looks up the name for a value.
 */
#include "game/services/RewardType.h"

#include <array>

#include "engine/content/FieldCodec.h"

namespace {
// The index is the enum value, so the order matters: kNames[4] is "AddKeys" because AddKeys is 4.
constexpr std::array<const char*, 9> kNames{"addCoins",
                                            "doubleCoins",
                                            "Skiplevel",
                                            "GetCoins",
                                            "AddKeys",
                                            "AddBallsBonus_WingedBall",
                                            "AddBallsBonus_GameOver",
                                            "DoubleTheRewardedCoins",
                                            "DoubleTheRewardedCoins_SpinWheel"};

// Content may name the purpose ("AddKeys") or give its number.
[[maybe_unused]] const bool registered = [] {
    std::vector<std::pair<std::string, int>> names;
    for (int i = 0; i < static_cast<int>(kNames.size()); ++i) names.emplace_back(kNames[i], i);
    engine::registerEnum<RewardType>(std::move(names));
    return true;
}();
}  // namespace

const char* rewardTypeName(RewardType type) {
    const int i = static_cast<int>(type);
    // An enum with an int base can hold any int, so both ends are checked before indexing; -1 and
    // 9 both fall outside.
    return i >= 0 && i < static_cast<int>(kNames.size()) ? kNames[i] : "unknown";
}
