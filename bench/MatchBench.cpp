#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/Store.h"
#include "game/modes/match/Rallex_BallClone.h"
#include "game/modes/match/Rallex_OpponentClone.h"
#include "game/modes/match/Rallex_PlayerClone.h"
#include "game/modes/match/TestGameManager.h"

namespace {

using RallexAsset::TestGameManager;

// One frame of a match level, logic and physics, on the first court, whose stands hold the
// largest crowd, with a ball in the air between the players.
void BM_MatchFrameWithBallInFlight(benchmark::State& state) {
    engine::EngineConfig c;
    auto e = std::make_unique<engine::Engine>(c);
    e->setStore(engine::Store::open(":memory:"));
    e->store().setInt("Level", 18);
    e->store().setInt("GlobalLevelCounter", 18);
    e->store().setInt("CurrentEnvironmentCounter", 0);
    e->scenes().loadScene("Game");
    e->runFrames(3);
    auto& match = *TestGameManager::inst();
    // A rally that goes on: the opponent carries no target here.
    if (auto* target = match.opponent->transform().find("CarriedTarget")) target->gameObject().setActive(false);
    auto serve = [&] {
        match.Serve();
        auto& ball = *match.player->ball;
        auto& body = *ball.gameObject().getComponent<engine::Rigidbody>();
        body.setKinematic(false);
        body.setVelocity({0, 5.8f, 9.9f});
        ball.gameObject().getComponent<RallexAsset::Rallex_BallClone>()->SetLastHit(true);
    };
    serve();
    int frames = 0;
    for (auto _ : state) {
        e->step(1.0f / 60);
        if (++frames % 60 == 0) {
            state.PauseTiming();
            serve();
            state.ResumeTiming();
        }
    }
    state.SetLabel(std::to_string(e->objects().size()) + " objects");
}
BENCHMARK(BM_MatchFrameWithBallInFlight)->Unit(benchmark::kMicrosecond);

}  // namespace
