#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "bench/GameBench.h"

namespace {

namespace fs = std::filesystem;

// The game's content with a catalogue of one level holding this many cups on a grid, so the
// figures show what one more cup costs.
// The folder goes when the program ends.
struct ScaleFolder {
    fs::path dir = fs::temp_directory_path() / ("lobshot-bench-scale-" + std::to_string(::getpid()));
    ~ScaleFolder() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
} scaleFolder;

fs::path contentWithCups(int cups) {
    const fs::path& dir = scaleFolder.dir;
    // A copy, not links: content paths are checked against the folder they resolve into.
    if (!fs::exists(dir / "scenes")) fs::copy(LOBSHOT_CONTENT_DIR, dir, fs::copy_options::recursive | fs::copy_options::skip_existing);
    nlohmann::json level = {{"name", "Cups"}, {"children", nlohmann::json::array()}};
    const int side = static_cast<int>(std::ceil(std::sqrt(cups)));
    // A metre apart (a cup is 0.9 m wide): no two cups touch, as in a real level.
    for (int i = 0; i < cups; ++i)
        level["children"].push_back({{"template", "templates/cup.json"},
                                     {"name", "cup" + std::to_string(i)},
                                     {"position", {1.0 * (i % side - side / 2), 0, 3.0 + 1.0 * (i / side)}}});
    fs::create_directories(dir / "scale");
    const std::string file = "scale/cups" + std::to_string(cups) + ".json";
    std::ofstream(dir / file) << level.dump();
    nlohmann::json catalogue = {{"levels", {{{"id", 1}, {"balls", 50}, {"levelPrefab", file}}}}};
    std::ofstream(dir / "catalogue.json") << catalogue.dump();
    return dir;
}

// Microseconds of one iteration per cup.
benchmark::Counter perCup(int cups) {
    return benchmark::Counter(cups * 1e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ScaleLevelChange(benchmark::State& state) {
    const auto cups = static_cast<int>(state.range(0));
    auto e = gamebench::gameEngine(contentWithCups(cups));
    gamebench::playFrom(*e, 1);
    for (auto _ : state) {
        e->scenes().reloadActive();
        e->runFrames(3);
    }
    state.counters["us_per_cup"] = perCup(cups);
}
BENCHMARK(BM_ScaleLevelChange)->Arg(1)->Arg(10)->Arg(100)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);

void BM_ScaleFrameWithBallInFlight(benchmark::State& state) {
    const auto cups = static_cast<int>(state.range(0));
    auto e = gamebench::gameEngine(contentWithCups(cups));
    gamebench::playFrom(*e, 1);
    gamebench::framesWithBallInFlight(state, *e);
    state.counters["us_per_cup"] = perCup(cups);
}
BENCHMARK(BM_ScaleFrameWithBallInFlight)->Arg(1)->Arg(10)->Arg(100)->Arg(1000)->Arg(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
