/*
 * Passes a finished combo to the base class first, then sets the ball burning if it is a
 * tournament Ball.
 */
#include "game/modes/tournament/Player.h"

#include "engine/content/ComponentRegistry.h"
#include "game/modes/tournament/Ball.h"

namespace RallexAsset {

LOBSHOT_REGISTER(Player, "RallexAsset.Player").base<Rallex_PlayerClone>();

void Player::ComboDone(Rallex_BallClone* script) {
    Rallex_PlayerClone::ComboDone(script);
    if (auto* burning = dynamic_cast<Ball*>(script)) burning->SetOnFire();
}

}  // namespace RallexAsset
