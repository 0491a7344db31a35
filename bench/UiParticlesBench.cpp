#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/store/Store.h"
#include "game/core/GameManager.h"
#include "game/presentation/SetActiveAfter.h"
#include "game/presentation/UI_ParticalSystem.h"

namespace {

// The first level won and its panel up, its confetti topped up to 500 pieces that live for the
// whole run: one frame of the game plus the interface meshes a drawn frame builds.
void BM_WinPanelWith500UiParticles(benchmark::State& state) {
    engine::Engine e(engine::EngineConfig{});
    e.setStore(engine::Store::open(":memory:"));
    e.scenes().loadScene("Game");
    e.runFrames(3);
    e.findObjectOfType<Tolvan::ZovoDade::GameManager>()->GameWin();
    e.run(2.0f, 1.0f / 60);
    // The shower switches itself off after a few seconds; here it stays for the whole run.
    for (auto* off : e.findObjectsOfType<Tolvan::ZovoDade::SetActiveAfter>()) off->stopAllRoutines();
    std::vector<UI_ParticalSystem*> fx;
    for (auto* ui : e.findObjectsOfType<UI_ParticalSystem>()) {
        auto* ps = ui->gameObject().getComponent<engine::ParticleSystem>();
        if (!ps || !ui->shown()) continue;
        ps->rateOverTime = 0;
        ps->startLifetime = 1e6f;
        ps->maxParticles = 250;
        ps->clear(false);
        ps->emit(250);
        fx.push_back(ui);
    }
    int pieces = 0;
    for (auto* ui : fx) pieces += ui->gameObject().getComponent<engine::ParticleSystem>()->particleCount();
    if (pieces != 500) state.SkipWithError(("expected 500 pieces, found " + std::to_string(pieces)).c_str());
    for (auto _ : state) {
        e.step(1.0f / 60);
        for (auto* ui : fx) benchmark::DoNotOptimize(ui->mesh().quadCount());
    }
    int drawn = 0;
    for (auto* ui : fx) drawn += ui->mesh().quadCount();
    state.counters["quads"] = drawn;
}
BENCHMARK(BM_WinPanelWith500UiParticles)->Unit(benchmark::kMicrosecond);

}  // namespace
