#include "game/modes/match/Rallex_BallClone.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collision.h"
#include "game/core/Tags.h"
#include "game/modes/match/RallyReferee.h"

namespace RallexAsset {

LOBSHOT_REGISTER(Rallex_BallClone, "RallexAsset.Rallex_BallClone")
    .field("ballEffect", &Rallex_BallClone::ballEffect)
    .field("offset", &Rallex_BallClone::offset)
    .field("wrongSideEffect", &Rallex_BallClone::wrongSideEffect)
    .field("inactive", &Rallex_BallClone::inactive)
    .field("playerHit", &Rallex_BallClone::playerHit)
    .field("lifetime", &Rallex_BallClone::lifetime)
    .field("outLine", &Rallex_BallClone::outLine);

void Rallex_BallClone::SetLastHit(bool player) {
    engine::Debug::log("Ball SetLastHit");
    // Every hit schedules a removal; the first one due takes the ball.
    engine().destroy(gameObject(), lifetime);
    playerHit = player;
}

void Rallex_BallClone::onCollisionEnter(const engine::Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->compareTag(Tags::Ground) || inactive) return;
    if (playerHit && transform().position().z > outLine) {
        Out();
        return;
    }
    effectAt(ballEffect);
}

void Rallex_BallClone::Out() {
    engine::Debug::log("Ball out");
    effectAt(wrongSideEffect);
    // Only a court that keeps points counts it.
    if (auto* referee = engine().findObjectOfType<RallyReferee>()) referee->ballOut();
    engine().destroy(gameObject());
}

void Rallex_BallClone::effectAt(const engine::Prefab& effect) {
    if (!effect) return;
    auto& made = engine().instantiate(effect);
    made.transform().setPosition(transform().position() - engine::Vec3(0, offset, 0));
    // Marks fade on their own; they must not pile up over a match.
    engine().destroy(made, kMarkSeconds);
}

}  // namespace RallexAsset
