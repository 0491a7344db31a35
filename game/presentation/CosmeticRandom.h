#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"

// Dice of their own for what only changes the look of things (a crowd's clothes, a sparkle's
// drift): they must not shift the draws the game's rules make (key chances, towers, rewards) for
// a seed, whatever is on show. Each seed is one stream, so one effect does not shift another.
template <std::uint32_t Seed> struct CosmeticRandom {
    LOBSHOT_STATIC(engine::Rng, dice, Seed)

    static int Range(int min, int maxExclusive) { return dice().range(min, maxExclusive); }
    static float Range(float min, float maxInclusive) { return dice().range(min, maxInclusive); }
    static engine::Vec2 insideUnitCircle() { return dice().insideUnitCircle(); }
    // A random entry; null for an empty list.
    template <class T> static const T* Pick(const std::vector<T>& list) {
        return list.empty() ? nullptr : &list[static_cast<std::size_t>(Range(0, static_cast<int>(list.size())))];
    }
};
