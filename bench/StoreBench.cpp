/*
 * Times single writes, batched writes and reads against a store in a real file, not in memory.
 * Each benchmark builds its own TempStore, so no keys carry over from one to the next.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

#include "engine/store/Store.h"

namespace {

namespace fs = std::filesystem;

// A store file in its own temporary directory, removed afterwards.
struct TempStore {
    TempStore()
        : dir(fs::temp_directory_path() /
              ("lobshot-store-bench-" + std::to_string(getpid()) + "-" + std::to_string(std::random_device{}()))),
          store(engine::Store::open(dir / "store.sqlite3")) {}
    ~TempStore() {
        // Lets go of the store before its directory is deleted from under it.
        store.reset();
        fs::remove_all(dir);
    }
    // Must stay declared before store: members initialise in declaration order, and store opens a
    // path inside dir.
    fs::path dir;
    std::unique_ptr<engine::Store> store;
};

void BM_StoreWrite(benchmark::State& state) {
    TempStore t;
    int value = 0;
    for (auto _ : state) t.store->setInt("AvilableCoins", ++value);
}
BENCHMARK(BM_StoreWrite);

// The writes of one level advance: the level and the level number in one commit.
void BM_StoreBatchOfTwo(benchmark::State& state) {
    TempStore t;
    int value = 0;
    for (auto _ : state) {
        // Lives until the end of the iteration, so both writes fall within it.
        auto batch = t.store->batch();
        t.store->setInt("Level", ++value);
        t.store->setInt("GlobalLevelCounter", value);
    }
}
BENCHMARK(BM_StoreBatchOfTwo);

void BM_StoreRead(benchmark::State& state) {
    TempStore t;
    for (int i = 0; i < 40; ++i) t.store->setInt("Key" + std::to_string(i), i);
    t.store->setInt("AvilableCoins", 140);
    for (auto _ : state) benchmark::DoNotOptimize(t.store->getInt("AvilableCoins"));
}
BENCHMARK(BM_StoreRead);

}  // namespace
