/*
 * Holds the two ends of a colour range and draws a colour from it; a single colour is a range
 * whose ends are equal.
 */
#pragma once
#include <functional>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace engine {

class LoadContext;

// A colour drawn between two colours; content writes "#ff0000" or ["#ff0000", "#ffff00"].
struct ColorRange {
    Color min = Color::white(), max = Color::white();
    ColorRange() = default;
    ColorRange(Color c) : min(c), max(c) {}
    ColorRange(Color a, Color b) : min(a), max(b) {}
    // One random number blends the whole colour, so results lie on the straight line between the
    // ends. Equal ends take no number from rng, leaving its sequence untouched.
    Color draw(Rng& rng) const { return min == max ? min : Color::lerp(min, max, rng.value()); }
    bool operator==(const ColorRange&) const = default;
};

void readContentValue(ColorRange& dst, const nlohmann::json& j, LoadContext& ctx);
std::function<void(ColorRange&)> parseContentValue(const nlohmann::json& j, LoadContext& ctx, const ColorRange*);

}  // namespace engine
