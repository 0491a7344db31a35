#include <benchmark/benchmark.h>

#include <filesystem>

#include <unistd.h>

#include "bench/GameBench.h"
#include "game/presentation/GoalScoredManager.h"

namespace {

// A level change: the "Game" scene reloaded and the largest level built in it, up to the frame
// after which the level plays. Argument 0: the store in memory; 1: in a file on disk, as a
// player has it.
void BM_LevelChange(benchmark::State& state) {
    const bool onDisk = state.range(0) != 0;
    const auto dir = std::filesystem::temp_directory_path() / ("lobshot-bench-level-" + std::to_string(::getpid()));
    if (onDisk) std::filesystem::create_directories(dir);
    {
        auto e = gamebench::gameEngine({}, onDisk ? dir / "store.db" : std::filesystem::path());
        const int level = gamebench::largestLevel(false);
        gamebench::playFrom(*e, level);
        for (auto _ : state) {
            e->scenes().reloadActive();
            e->runFrames(3);
        }
        state.SetLabel("level " + std::to_string(level));
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LevelChange)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One frame of the largest level that is played with a thrown ball, logic and physics, with the
// ball in the air.
void BM_FrameWithBallInFlight(benchmark::State& state) {
    auto e = gamebench::gameEngine();
    const int level = gamebench::largestLevel(true);
    gamebench::playFrom(*e, level);
    gamebench::framesWithBallInFlight(state, *e);
    state.SetLabel("level " + std::to_string(level));
}
BENCHMARK(BM_FrameWithBallInFlight)->Unit(benchmark::kMicrosecond);

// One frame of the largest level with the whole crowd cheering (a won level keeps it at it).
void BM_FrameWithCrowdCheering(benchmark::State& state) {
    auto e = gamebench::gameEngine();
    const int level = gamebench::largestLevel(false);
    gamebench::playFrom(*e, level);
    GoalScoredManager::inst()->GoalScored_CrowdAnimations_WinTheLevel();
    e->runFrames(2);
    for (auto _ : state) e->step(1.0f / 60);
    state.SetLabel("level " + std::to_string(level));
}
BENCHMARK(BM_FrameWithCrowdCheering)->Unit(benchmark::kMicrosecond);

}  // namespace
