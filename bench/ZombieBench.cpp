#include <benchmark/benchmark.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/store/Store.h"
#include "game/shooting/Zombie.h"

namespace {

// The zombie level with the most zombies about; in the first pass (fewer balls, so more zombies
// standing) and replayed (bursts of three, so more balls in the air).
constexpr int kLevel = 33;
constexpr float kWaveSeconds = 10;  // zombies live 10 s, so the wave is at its largest from here on

void playZombies(engine::Engine& e, bool replay) {
    e.store().setInt("Level", kLevel);
    e.store().setInt("GlobalLevelCounter", replay ? 100 : kLevel);
    e.scenes().loadScene("Game");
    e.runFrames(3);
    e.run(kWaveSeconds);
}

// One frame of a zombie level at its largest wave: logic and physics.
void BM_ZombieWaveFrame(benchmark::State& state) {
    engine::EngineConfig c;
    engine::Engine e(c);
    e.setStore(engine::Store::open(":memory:"));
    const bool replay = state.range(0) != 0;
    playZombies(e, replay);
    std::size_t most = 0;
    int frames = 0;
    for (auto _ : state) {
        e.step(1.0f / 60);
        // Before the timer ends the level, start it again at its largest wave.
        if (++frames % 30 == 0) {
            state.PauseTiming();
            most = std::max(most, e.findObjectsOfType<Zombie>().size());
            if (frames % 480 == 0) {
                e.scenes().reloadActive();
                e.runFrames(3);
                e.run(kWaveSeconds);
            }
            state.ResumeTiming();
        }
    }
    most = std::max(most, e.findObjectsOfType<Zombie>().size());
    state.SetLabel("level " + std::to_string(kLevel) + (replay ? " replayed" : "") + ", up to " + std::to_string(most) + " zombies");
}
BENCHMARK(BM_ZombieWaveFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
