/*
 * Each frame, turns the object towards a ball that is not inactive, the last one found if several
 * are live.
 */
#include "game/modes/tournament/RotateReferee.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "game/modes/match/Rallex_BallClone.h"

namespace RallexAsset {

LOBSHOT_REGISTER(RotateReferee, "RallexAsset.RotateReferee");

void RotateReferee::update() {
    Rallex_BallClone* live = nullptr;
    for (auto* b : engine().findObjectsOfType<Rallex_BallClone>())
        if (!b->inactive) live = b;
    if (!live) return;
    const engine::Vec3 at = live->transform().position();
    // Aiming at its own height keeps it from tilting.
    transform().lookAt(engine::Vec3(at.x, transform().position().y, at.z));
}

}  // namespace RallexAsset
