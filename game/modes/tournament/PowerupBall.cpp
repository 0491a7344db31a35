/*
 * Turns the player's own ball touching a power-up into a finished combo, then removes the power-up
 * and asks its spawner for another.
 */
#include "game/modes/tournament/PowerupBall.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/modes/match/PowerupBallSpawner.h"
#include "game/modes/match/Rallex_BallClone.h"
#include "game/modes/tournament/Player.h"

namespace RallexAsset {

LOBSHOT_REGISTER(PowerupBall, "RallexAsset.PowerupBall").field("effect", &PowerupBall::effect);

void PowerupBall::start() { player = engine().findObjectOfType<Player>(); }

void PowerupBall::SetSpawner(PowerupBallSpawner* s) { spawner = s; }

void PowerupBall::onTriggerEnter(engine::Collider& other) {
    auto* ball = other.gameObject().getComponent<Rallex_BallClone>();
    // Once destroy() has been called, destroyPending turns away further contacts, so one power-up
    // gives one combo.
    if (!ball || !ball->GetLastHit() || gameObject().destroyPending()) return;
    if (player) player->ComboDone(ball);
    engine().destroy(gameObject());
    // A power-up that was given no spawner just disappears.
    if (!spawner) return;
    // This one is going: the spawner may put out the next.
    spawner->ball = nullptr;
    spawner->RandomSpawn();
}

}  // namespace RallexAsset
