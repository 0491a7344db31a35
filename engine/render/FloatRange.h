/*
 * Holds two bounds and draws a number between them, with a fixed number stored as two equal
 * bounds.
 */
#pragma once
#include <functional>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Random.h"

namespace engine {

class LoadContext;

// A number drawn between two bounds (both included); content writes 2 or [1, 3].
struct FloatRange {
    float min = 0, max = 0;
    constexpr FloatRange() = default;
    constexpr FloatRange(float v) : min(v), max(v) {}
    constexpr FloatRange(float lo, float hi) : min(lo), max(hi) {}
    // A fixed value takes nothing from rng, so turning a range into a single number shifts the
    // later draws of whatever shares that generator.
    float draw(Rng& rng) const { return min == max ? min : rng.range(min, max); }
    bool operator==(const FloatRange&) const = default;
};

void readContentValue(FloatRange& dst, const nlohmann::json& j, LoadContext& ctx);
std::function<void(FloatRange&)> parseContentValue(const nlohmann::json& j, LoadContext& ctx, const FloatRange*);

}  // namespace engine
