#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/store/Store.h"
#include "game/core/BallManager.h"
#include "game/core/GameManager.h"
#include "game/shooting/NewBallController2.h"

namespace {

// The aiming rig of the tests: controller, aim point, 30 dots, a ball held at the launch spot.
struct AimRig {
    engine::Engine e;
    engine::Vec2 finger{540, 300};
    float sway = 40;

    static engine::EngineConfig config() {
        engine::EngineConfig c;
        c.contentDir = std::filesystem::path(LOBSHOT_CONTENT_DIR) / "../tests/fixtures/shooting";
        return c;
    }

    AimRig() : e(config()) {
        e.setStore(engine::Store::open(":memory:"));
        e.scenes().loadScene("Aim");
        e.step(1.0f / 60);
        Tolvan::ZovoDade::GameManager::gameState() = Tolvan::ZovoDade::GameManager::GameState::Playing;
        Tolvan::ZovoDade::BallManager::inst()->StartLevel(3);
        e.run(0.6f);
        e.input().pointerDown(finger);
        e.step(1.0f / 60);
        move(engine::Vec2(0, 500));
    }
    // One finger movement, fed the way the host feeds it.
    void move(engine::Vec2 by) {
        finger += by;
        e.input().pointerMove(finger);
    }
    // Side to side around the middle of the court, so the aim stays in bounds.
    void wiggle() {
        move(engine::Vec2(sway, 0));
        sway = -sway;
    }
};

// The controller's share of an aiming frame: the arc computed and drawn, the aim point moved and
// the 30 dots placed on the arc.
void BM_AimingUpdate(benchmark::State& state) {
    AimRig rig;
    rig.e.step(1.0f / 60);
    auto& c = *NewBallController2::inst();
    for (auto _ : state) {
        rig.wiggle();
        rig.e.input().beginFrame();
        c.update();
    }
    benchmark::DoNotOptimize(c.target->position());
}
BENCHMARK(BM_AimingUpdate)->Unit(benchmark::kMicrosecond);

// A whole engine frame while aiming: the update above plus the physics step that moves the dots'
// trigger volumes and looks for contacts.
void BM_AimingFrame(benchmark::State& state) {
    AimRig rig;
    for (auto _ : state) {
        rig.wiggle();
        rig.e.step(1.0f / 60);
    }
}
BENCHMARK(BM_AimingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
