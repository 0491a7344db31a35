/*
 * Sets up and drives the game for the level benchmarks. An engine gets its store, the level number
 * is put there and the "Game" scene loaded, and then frames are timed while balls are thrown and
 * replaced. The throwing goes through the BallManager singleton, so a level that provides a ball
 * must already be running.
 */
#include "bench/GameBench.h"

#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/store/Store.h"
#include "game/core/BallHolderValues.h"
#include "game/core/BallManager.h"
#include "game/core/LevelManager.h"
#include "game/core/LocalLevelManager.h"
#include "game/presentation/CreateShadowAndFollowThis.h"

namespace gamebench {
namespace {

using Tolvan::ZovoDade::BallManager;
using Tolvan::ZovoDade::LevelManager;

int objectCount(const engine::GameObject& g) {
    int n = 1;
    for (auto* c : g.transform().children()) n += objectCount(c->gameObject());
    return n;
}

// A level without a LocalLevelManager counts as one that hands out a ball.
bool handsOutBall(const engine::GameObject& level) {
    auto* local = level.getComponent<LocalLevelManager>();
    return !local || local->isNeedMainBall;
}

// Launches the manager's current ball by hand, without any aiming input. The ball must exist, as
// it is dereferenced unchecked. The Ref returned lets the caller test later whether the ball is
// still there.
engine::Ref<engine::GameObject> throwBall() {
    auto& ball = *BallManager::inst()->ball;
    ball.getComponent<BallHolderValues>()->isReady = false;
    ball.getComponent<engine::SphereCollider>()->setTrigger(false);
    auto& body = *ball.getComponent<engine::Rigidbody>();
    engine::Physics::setGravity({0, -18, 0});
    body.setUseGravity(true);
    body.setVelocity({0.3f, 10, 5});
    return engine::Ref<engine::GameObject>(ball);
}

}  // namespace

std::unique_ptr<engine::Engine> gameEngine(const std::filesystem::path& content, const std::filesystem::path& storeFile) {
    engine::EngineConfig c;
    c.contentDir = content;
    auto e = std::make_unique<engine::Engine>(c);
    e->setStore(engine::Store::open(storeFile.empty() ? std::filesystem::path(":memory:") : storeFile));
    return e;
}

void playFrom(engine::Engine& e, int level) {
    // Both keys are written before the scene loads, so the level is already in the store when it
    // starts.
    e.store().setInt("Level", level);
    e.store().setInt("GlobalLevelCounter", level);
    e.scenes().loadScene("Game");
    e.runFrames(3);
}

int largestLevel(bool needsBall) {
    auto e = gameEngine();
    int best = 1, most = 0;
    for (const auto& l : LevelManager::ReadCatalogue(e->content(), "catalogue.json")) {
        auto& g = e->instantiate(l.levelPrefab);
        // The strict comparison keeps the earlier level on a tie, and 1 is returned if no level
        // qualifies.
        if (const int n = objectCount(g); n > most && (!needsBall || handsOutBall(g))) most = n, best = l.id;
        e->destroyImmediate(g);
    }
    return best;
}

void framesWithBallInFlight(benchmark::State& state, engine::Engine& e) {
    e.run(0.6f);
    auto flying = throwBall();
    int frames = 0;
    for (auto _ : state) {
        // With 10 up and gravity 18, an unhindered ball peaks after about 33 frames and is back at
        // launch height after about 67, so a change every 40 frames comes while it is still up.
        e.step(1.0f / 60);
        // Keep a ball in the air: a fresh throw once this one is down or gone.
        if (++frames % 40 == 0) {
            state.PauseTiming();
            // The ball's shadow goes with it, as the game's own clean-up would take it.
            if (flying) {
                // The shadow is reached through the ball's component, so it is dealt with first.
                if (auto* s = flying->getComponent<CreateShadowAndFollowThis>(); s && s->CreatedShadow) e.destroy(*s->CreatedShadow);
                e.destroy(*flying);
            }
            // Set back to 50 before each respawn, so the count does not depend on how many
            // iterations have run.
            BallManager::inst()->ballCounter = 50;
            BallManager::inst()->SpawnBall();
            // This step falls in the paused stretch, so settling the swap is not timed.
            e.step(1.0f / 60);
            flying = throwBall();
            state.ResumeTiming();
        }
    }
}

}  // namespace gamebench
