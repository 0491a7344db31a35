#pragma once
#include <filesystem>
#include <functional>
#include <memory>

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"

// The game as the level benchmarks drive it: an engine with its store, a level started, and
// a ball kept in the air.
namespace gamebench {

// The store in memory, or in a file at storeFile when one is given.
std::unique_ptr<engine::Engine> gameEngine(const std::filesystem::path& content = {}, const std::filesystem::path& storeFile = {});
// The "Game" scene playing the level, a few frames in.
void playFrom(engine::Engine& e, int level);
// The catalogue level with the most objects; with needsBall, among the levels that hand the
// player an aimed ball.
int largestLevel(bool needsBall);
// Times frames of the level in play with a thrown ball always in the air; the balls that landed
// go with their shadows.
void framesWithBallInFlight(benchmark::State& state, engine::Engine& e);

}  // namespace gamebench
