/*
 * Fires template balls from a muzzle on a repeating timer until the wave is stopped. start picks
 * the timer's callback once: projectBall for single shots, or projectBall_threeBalls, which
 * schedules three projectBall calls. Stopping works through the static StopSpawning flag, not by
 * cancelling timers: the calls keep coming and return early while it is set.
 */
#include "game/shooting/BallThrowerMachine.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/Store.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/SavedKeys.h"
#include "game/core/UIManager.h"
#include "game/presentation/CreateShadowAndFollowThis.h"
#include "game/presentation/ShadowManager.h"
#include "game/presentation/SoundManager.h"
#include "game/shooting/Spawner.h"

using Tolvan::ZovoDade::GameManager;
using Tolvan::ZovoDade::LevelManager;

LOBSHOT_REGISTER(BallThrowerMachine, "BallThrowerMachine")
    .field("muzzle", &BallThrowerMachine::muzzle)
    .field("ball", &BallThrowerMachine::ball)
    .field("target", &BallThrowerMachine::target)
    .field("AddForcePower", &BallThrowerMachine::AddForcePower)
    .field("timeIntervals", &BallThrowerMachine::timeIntervals)
    .field("startFireBallTine", &BallThrowerMachine::startFireBallTine)
    .field("Shoot3Balls", &BallThrowerMachine::Shoot3Balls)
    .field("ballLifetime", &BallThrowerMachine::ballLifetime)
    .check([](const BallThrowerMachine& m) -> std::string {
        if (!m.muzzle) return "muzzle: a ball machine needs a muzzle";
        if (!m.target) return "target: a ball machine needs a target to fire at";
        if (!m.ball) return "ball: a ball machine needs a ball template";
        // Written as a negated comparison so that NaN is rejected too.
        if (!(m.timeIntervals > 0)) return "timeIntervals: must be above 0";
        return {};
    });

namespace {
constexpr float kMachineBallScale = 0.35f;
// The level numbers whose machine fires bursts in replays whatever it is set to.
bool isBurstLevel(int level) { return level == 22 || level == 12 || level == 33; }
}  // namespace

void BallThrowerMachine::StopWaves() {
    StopSpawning() = true;
    Spawner::StopSpawning() = true;
}

bool BallThrowerMachine::burstsChosen() const {
    auto& store = engine().store();
    if (!isBurstLevel(store.getInt(SavedKeys::Level, 1))) return Shoot3Balls;
    // On a burst level the authored switch is ignored: with 40 unique levels, a counter of 40
    // gives single shots and 41 gives bursts. Without a LevelManager the limit is 0, so the
    // default counter of 1 already means bursts.
    const int maxLevels = LevelManager::inst() ? LevelManager::inst()->MaxUniqeLevels : 0;
    return store.getInt(SavedKeys::GlobalLevelCounter, 1) > maxLevels;
}

void BallThrowerMachine::start() {
    // The flag is static and may still be set from an earlier stop, which would silence this
    // machine from its first shot.
    StopSpawning() = false;
    Tolvan::ZovoDade::UIManager::stopZombieSpawningHook() = &BallThrowerMachine::StopWaves;
    if (burstsChosen()) {
        invokeRepeating(this, startFireBallTine, timeIntervals, &BallThrowerMachine::projectBall_threeBalls, "projectBall_threeBalls");
    } else {
        invokeRepeating(this, startFireBallTine, timeIntervals, &BallThrowerMachine::projectBall, "projectBall");
    }
}

void BallThrowerMachine::projectBall() {
    if (GameManager::gameState() != GameManager::GameState::Playing || StopSpawning()) return;
    if (auto sound = SoundManager::inst()) sound->PlayBallHitSound();
    const engine::Quat rotation = transform().rotation() * engine::quatFromEuler({90, 0, 0});
    auto& fresh = engine().instantiate(ball, muzzle->position(), rotation);
    fresh.transform().setLocalScale(engine::Vec3(kMachineBallScale));
    instBall = fresh;
    if (auto* body = fresh.getComponent<engine::Rigidbody>()) body->addForce(target->position() * AddForcePower);
    if (auto shadows = ShadowManager::inst()) {
        // Runs before the push, so this ball's own shadow is not in the list yet.
        shadows->DesrtroyAll_MachineBall();
        if (auto* shadow = fresh.getComponent<CreateShadowAndFollowThis>(); shadow && shadow->CreatedShadow)
            shadows->shadows_machineball.push_back(shadow->CreatedShadow);
    }
    // Bounds the number of live balls: with a lifetime of 2.5 s and one shot a second, about three
    // exist at once.
    engine().destroy(fresh, ballLifetime);
}

// With the default timings the first burst is set up at 0.5 s and fires at 0.8, 1.0 and 1.2 s. An
// interval under 0.4 s would start the next burst before this one is over.
void BallThrowerMachine::projectBall_threeBalls() {
    if (StopSpawning()) return;
    // Each shot looks at the game state and the flag again when it comes.
    for (float delay : {0.3f, 0.5f, 0.7f}) invoke(this, delay, &BallThrowerMachine::projectBall, "projectBall");
}
