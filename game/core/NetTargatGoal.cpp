/*
 * Counts machine balls that enter the net while the game is playing, stores the running total and
 * wins the level at the fifth. Each catch also starts a routine that ends the confetti and removes
 * the ball a second later.
 */
#include "game/core/NetTargatGoal.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/store/Store.h"
#include "game/core/BallManager.h"
#include "game/core/GameManager.h"
#include "game/core/SavedKeys.h"
#include "game/core/Tags.h"

LOBSHOT_REGISTER(NetTargatGoal, "NetTargatGoal").field("Confettie", &NetTargatGoal::Confettie);

using Tolvan::ZovoDade::BallManager;
using Tolvan::ZovoDade::GameManager;

namespace {
engine::ParticleSystem* particlesOf(const engine::Ref<engine::GameObject>& o) {
    return o ? o->getComponent<engine::ParticleSystem>() : nullptr;
}
}  // namespace

// The count is static and outlives the scene, so without this reset a level would begin with the
// last one's catches.
void NetTargatGoal::start() { CollectedBalls_local() = 0; }

void NetTargatGoal::onTriggerEnter(engine::Collider& other) {
    if (GameManager::gameState() != GameManager::GameState::Playing) return;
    if (!other.gameObject().compareTag(Tags::MachineBall)) return;
    auto& game = *GameManager::Instance();
    game.CollectedBalls += 1;
    CollectedBalls_local() += 1;
    engine().store().setInt(SavedKeys::CollectedBalls, game.CollectedBalls);
    if (Confettie) Confettie->setActive(true);
    if (auto* p = particlesOf(Confettie)) p->play();
    startRoutine(Collect(other.gameObject()));
    // The fourth ball leaves the count at 4 and play goes on; the fifth makes it 5 and wins.
    if (CollectedBalls_local() > 4) game.GameWin();
}

engine::Routine NetTargatGoal::Collect(engine::Ref<engine::GameObject> ball) {
    co_await engine::WaitSeconds{1};
    if (auto* p = particlesOf(Confettie)) p->stop();
    if (Confettie) Confettie->setActive(false);
    // The ball may have been destroyed during the wait, hence the test.
    if (ball) engine().destroy(*ball);
    if (auto balls = BallManager::inst()) balls->ChangeScoreText();
}
