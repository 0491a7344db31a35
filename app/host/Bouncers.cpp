/*
 * Finds the point to throw at when a bouncer passes the ball on to a target. The bouncers can be
 * gathered once and reused, and the first one whose hop ends close enough above the spot is taken.
 */
#include "app/host/Bouncers.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/shooting/JumpToTarget.h"

namespace host {

namespace {
constexpr float kFeedsWithin = 0.6f;  // how near above the target a hop must end
}

Bouncers findBouncers(engine::Engine& e) {
    Bouncers out;
    for (auto* b : e.findObjectsOfType<JumpToTarget>()) out.emplace_back(b);
    return out;
}

std::optional<engine::Vec3> bouncerSpotFor(engine::Engine& e, const engine::Vec3& spot) { return bouncerSpotFor(findBouncers(e), spot); }

std::optional<engine::Vec3> bouncerSpotFor(const Bouncers& bouncers, const engine::Vec3& spot) {
    for (const auto& found : bouncers) {
        JumpToTarget* bouncer = found.get();
        // The list may be older than the scene, so each reference is checked again.
        if (!bouncer || !bouncer->isActiveAndEnabled() || !bouncer->target) continue;
        const engine::Vec3 end = bouncer->target->position();
        if (end.y < spot.y || glm::distance(engine::Vec2(end.x, end.z), engine::Vec2(spot.x, spot.z)) > kFeedsWithin) continue;
        auto* box = bouncer->getComponent<engine::BoxCollider>();
        if (!box) continue;
        const auto& t = bouncer->transform();
        const engine::Vec3 centre = t.transformPoint(box->center());
        // Half the box height in world scale: a size of 2 at scale 0.5 puts the top 0.5 above the
        // centre.
        return engine::Vec3(centre.x, centre.y + box->size().y * 0.5f * t.lossyScale().y, centre.z);
    }
    return std::nullopt;
}

}  // namespace host
