#include <benchmark/benchmark.h>

#include "bench/GameBench.h"

namespace {

// A level change: the "Game" scene reloaded and the largest level built in it, up to the frame
// after which the level plays.
void BM_LevelChange(benchmark::State& state) {
    auto e = gamebench::gameEngine();
    const int level = gamebench::largestLevel(false);
    gamebench::playFrom(*e, level);
    for (auto _ : state) {
        e->scenes().reloadActive();
        e->runFrames(3);
    }
    state.SetLabel("level " + std::to_string(level));
}
BENCHMARK(BM_LevelChange)->Unit(benchmark::kMillisecond);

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

}  // namespace
