#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <sstream>

#include <unistd.h>

#include "app/host/Autoplayer.h"
#include "app/host/HeadlessRunner.h"

namespace {

// Argument 0: the save on a memory file system where there is one, so the figure is the game's,
// not the disk's. Argument 1: the save on disk, as a player has it.
std::filesystem::path saveDir(bool onDisk) {
    const std::filesystem::path shm = "/dev/shm";
    const auto base = !onDisk && std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
    return base / ("lobshot-bench-autoplay-" + std::to_string(::getpid()));
}

// The whole catalogue played by the autoplayer, headless, from a fresh save: how many times
// faster than real time the simulation runs.
void BM_AutoplayCatalogue(benchmark::State& state) {
    const auto dir = saveDir(state.range(0) != 0);
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(dir);
        host::HostOptions o;
        o.headless = true;
        o.autoplay = true;
        o.dataDir = dir;
        o.logToStderr = false;
        std::ostringstream out;
        host::Autoplayer player({.levels = {}, .out = &out});
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        host::runHeadless(o, player.driver());
        const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
        state.PauseTiming();
        if (player.finish() != 0) state.SkipWithError(out.str().c_str());
        state.counters["levels"] = static_cast<double>(player.records().size());
        state.counters["simulated_s"] = player.simulatedSeconds();
        state.counters["x_realtime"] = player.simulatedSeconds() / wall.count();
        state.ResumeTiming();
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_AutoplayCatalogue)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();

}  // namespace
