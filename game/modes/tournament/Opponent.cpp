/*
 * Decides whether a ball reaching the opponent is returned or beats it: a live burning ball
 * becomes inactive and is reported to the referee, anything else goes to the base class.
 */
#include "game/modes/tournament/Opponent.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/modes/match/RallyReferee.h"
#include "game/modes/tournament/Ball.h"

namespace RallexAsset {

LOBSHOT_REGISTER(Opponent, "RallexAsset.Opponent").base<Rallex_OpponentClone>();

void Opponent::onTriggerEnter(engine::Collider& other) {
    auto* burning = other.gameObject().getComponent<Ball>();
    // An inactive ball no longer counts as burning here, so repeated contact does not call
    // FireBall again.
    if (!burning || !burning->onFire || burning->inactive || justHit) {
        Rallex_OpponentClone::onTriggerEnter(other);
        return;
    }
    // Too hot to return: the point is the player's.
    burning->inactive = true;
    if (auto* referee = engine().findObjectOfType<RallyReferee>()) referee->FireBall();
}

void Opponent::returned() {
    auto* referee = engine().findObjectOfType<RallyReferee>();
    if (referee && referee->bonus) referee->AddBonus();
}

}  // namespace RallexAsset
