#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/store/Store.h"
#include "game/modes/climb/EGGGameManager.h"
#include "game/modes/climb/LevelGenerator.h"
#include "game/modes/climb/TowerRotator.h"

namespace {

constexpr int kTallestTower = 50;  // the ten-ball goal's

// The "Game" scene playing the first climb of the catalogue.
std::unique_ptr<engine::Engine> climbing() {
    auto e = std::make_unique<engine::Engine>(engine::EngineConfig{});
    e->setStore(engine::Store::open(":memory:"));
    e->store().setInt("Level", 26);
    e->store().setInt("GlobalLevelCounter", 26);
    e->scenes().loadScene("Game");
    e->runFrames(3);
    return e;
}

LevelGenerator& generator(engine::Engine& e) { return *e.findObjectOfType<LevelGenerator>(); }

// Building the tallest tower the goals ask for: 51 rackets from their template.
void BM_TallestTowerGeneration(benchmark::State& state) {
    auto e = climbing();
    auto& gen = generator(*e);
    gen.size = kTallestTower;
    for (auto _ : state) {
        state.PauseTiming();
        auto& tower = e->createObject("Tower");
        gen.parent = &tower.transform();
        state.ResumeTiming();
        gen.Build();
        state.PauseTiming();
        gen.finishLine->setParent(nullptr);
        e->destroyImmediate(tower);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TallestTowerGeneration)->Unit(benchmark::kMicrosecond);

// One frame of a climb on the tallest tower: the egg bouncing, the tower turned by a drag, the
// camera rising; logic and physics.
void BM_ClimbFrame(benchmark::State& state) {
    auto e = climbing();
    auto& gen = generator(*e);
    gen.size = kTallestTower;
    gen.Build();                                 // on top of the level's own rackets
    EGGGameManager::inst()->lastHeight = -1e9f;  // bouncing on the base is no fall here
    auto& tower = *e->findObjectOfType<TowerRotator>()->tower;
    float yaw = 0;
    for (auto _ : state) {
        yaw += 2;
        tower.setLocalEulerAngles(engine::Vec3(0, yaw, 0));
        e->step(1.0f / 60.0f);
    }
}
BENCHMARK(BM_ClimbFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
