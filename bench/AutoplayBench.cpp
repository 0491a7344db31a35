#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <sstream>

#include "app/host/Autoplayer.h"
#include "app/host/HeadlessRunner.h"

namespace {

// The save file on a memory file system where there is one: the figure is the game's, not the
// disk's (every saved key is committed at once, which a busy disk makes slow).
std::filesystem::path saveDir() {
    const std::filesystem::path shm = "/dev/shm";
    return (std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path()) / "lobshot-bench-autoplay";
}

// The whole catalogue played by the autoplayer, headless, from a fresh save: how many times
// faster than real time the simulation runs.
void BM_AutoplayCatalogue(benchmark::State& state) {
    const auto dir = saveDir();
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
BENCHMARK(BM_AutoplayCatalogue)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();

}  // namespace
