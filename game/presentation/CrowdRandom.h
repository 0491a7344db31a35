#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"

// The crowd's own dice: how spectators dress, fidget and which emoji pops change nothing in play,
// so they must not shift the draws the game's rules make (key chances, towers, rewards) for a seed.
struct CrowdRandom {
    LOBSHOT_STATIC(engine::Rng, dice, kSeed)

    static int Range(int min, int maxExclusive) { return dice().range(min, maxExclusive); }
    static float Range(float min, float maxInclusive) { return dice().range(min, maxInclusive); }
    // A random entry; null for an empty list.
    template <class T> static const T* Pick(const std::vector<T>& list) {
        return list.empty() ? nullptr : &list[static_cast<std::size_t>(Range(0, static_cast<int>(list.size())))];
    }

private:
    static constexpr std::uint32_t kSeed = 0x5eed;
};
