/*
 * Reports a ball entering this court zone to the referee, passing on whether the zone is the net,
 * and marks the ball so that no other zone reports it again.
 */
#include "game/modes/match/MatchCourtZone.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/core/Tags.h"
#include "game/modes/match/Rallex_BallClone.h"
#include "game/modes/match/TestGameManager.h"

namespace RallexAsset {

LOBSHOT_REGISTER(MatchCourtZone, "RallexAsset.MatchCourtZone")
    .field("net", &MatchCourtZone::net)
    .field("manager", &MatchCourtZone::manager);

void MatchCourtZone::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag(Tags::Ball)) return;
    auto* ball = other.gameObject().getComponent<Rallex_BallClone>();
    // A manager set on the zone goes before the shared one. With neither, the ball is left active.
    RallyReferee* referee = manager ? manager.get() : TestGameManager::inst().get();
    if (!ball || ball->inactive || !referee) return;
    // One ball decides one point.
    ball->inactive = true;
    referee->CourtTriggered(net);
}

}  // namespace RallexAsset
