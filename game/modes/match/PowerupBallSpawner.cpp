/*
 * Rolls for a power-up on request and places it beside the spawner; a chance of 4 passes one roll
 * in four, and a ball already held in the reference blocks another.
 */
#include "game/modes/match/PowerupBallSpawner.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/modes/tournament/PowerupBall.h"

namespace RallexAsset {

LOBSHOT_REGISTER(PowerupBallSpawner, "RallexAsset.PowerupBallSpawner")
    .field("powerup", &PowerupBallSpawner::powerup)
    .field("range", &PowerupBallSpawner::range)
    .field("chance", &PowerupBallSpawner::chance)
    .method("RandomSpawn", &PowerupBallSpawner::RandomSpawn);

void PowerupBallSpawner::RandomSpawn() {
    // A chance of 0 or 1 spawns every time.
    if (chance > 1 && engine::Random::Range(0, chance) != 0) return;
    if (ball || !powerup) return;
    // Shifts along the world x axis only: a spawner at x 2 with range 1 drops it between 1 and 3.
    const engine::Vec3 at = transform().position() + engine::Vec3(1, 0, 0) * engine::Random::Range(-range, range);
    auto& made = engine().instantiate(powerup);
    made.transform().setPosition(at);
    ball = &made;
    if (auto* pickup = made.getComponent<PowerupBall>()) pickup->SetSpawner(this);
}

}  // namespace RallexAsset
