#pragma once
#include <string>

// Key texts shared by several components; always go through these.
struct Consts {
    Consts() = delete;
    // The stored key is spelled "ScaredBalls"; saves in the wild use it, so it stays.
    static inline const std::string ScoredBalls = "ScaredBalls";
    static inline const std::string AvilableCoins = "AvilableCoins";
};
