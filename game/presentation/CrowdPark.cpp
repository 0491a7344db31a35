/*
 * Lends out rows of spectators held in one static deque: a free row of the same template is used
 * again, otherwise a new one is made whose holder survives scene loads.
 */
#include "game/presentation/CrowdPark.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace {
LOBSHOT_STATIC(std::deque<CrowdPark::Row>, parkRows)
}  // namespace

std::deque<CrowdPark::Row>& CrowdPark::rows() { return parkRows(); }

CrowdPark::Row& CrowdPark::lend(const std::string& spectator, const engine::Transform& stand) {
    auto& all = rows();
    Row* row = nullptr;
    for (auto& r : all)
        if (!r.lent && r.holder && r.spectator == spectator) row = &r;
    if (!row) {
        auto& engine = engine::Engine::current();
        auto& holder = engine.createObject("Spectators");
        engine.dontDestroyOnLoad(holder);
        all.push_back({spectator, holder});
        row = &all.back();
    }
    row->lent = true;
    auto& t = row->holder->transform();
    t.setPosition(stand.position());
    t.setRotation(stand.rotation());
    // The holder is made without a parent, so its local scale can take the stand's world scale.
    t.setLocalScale(stand.lossyScale());
    return *row;
}
