/*
 * Puts one or two dancers on the court and keeps them moving. After a short wait a routine checks
 * the level's setting, gathers baskets and circle points, picks the dancers for the environment
 * and draws one of three modes. The two moving modes need no update: each tween starts the next
 * leg when it completes.
 */
#include "game/presentation/CrowdOnCourtManager.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/store/Store.h"
#include "engine/tween/Tween.h"
#include "game/core/LocalLevelManager.h"
#include "game/core/SavedKeys.h"
#include "game/core/Tags.h"
#include "game/presentation/CrowdRandom.h"

LOBSHOT_REGISTER(CrowdOnCourtManager, "CrowdOnCourtManager")
    .field("Env1Charachter", &CrowdOnCourtManager::Env1Charachter)
    .field("BeachCharachter", &CrowdOnCourtManager::BeachCharachter)
    .field("IceCharachter", &CrowdOnCourtManager::IceCharachter)
    .field("ParkCharachter", &CrowdOnCourtManager::ParkCharachter)
    .field("DancingPlayer1", &CrowdOnCourtManager::DancingPlayer1)
    .field("DancingPlayer2", &CrowdOnCourtManager::DancingPlayer2)
    .field("MoveLRDuration", &CrowdOnCourtManager::MoveLRDuration)
    .field("CyrcleParent", &CrowdOnCourtManager::CyrcleParent);

void CrowdOnCourtManager::start() { startRoutine(StartDancing()); }

engine::Routine CrowdOnCourtManager::StartDancing() {
    co_await engine::WaitSeconds{0.2f};
    auto settings = LocalLevelManager::inst();
    if (!settings || !settings->ShowDancingCrowd) co_return;
    BASKETS.clear();
    for (auto* b : engine().findObjectsWithTag(Tags::BasketB)) BASKETS.emplace_back(b);
    if (CyrcleParent)
        for (auto* point : CyrcleParent->transform().children()) CyrcleChildren.emplace_back(point);
    // Before any dancer is switched on, since this may replace both references.
    chooseDancers();
    // The upper bound is exclusive, so the draw is 0, 1 or 2 and exactly one flag below is set.
    const int mode = CrowdRandom::Range(0, 3);
    standStill = mode == 0;
    moveLeftright = mode == 1;
    cyrcleMovement = mode == 2;
    // Dancing along a basket needs a basket, going round needs the circle's points.
    if ((moveLeftright && BASKETS.empty()) || (cyrcleMovement && CyrcleChildren.empty()))
        standStill = true, moveLeftright = cyrcleMovement = false;
    if (standStill) {
        numberOfCharachters = 1;
        if (DancingPlayer1) DancingPlayer1->setActive(true);
        co_return;
    }
    numberOfCharachters = 2;
    if (DancingPlayer1) DancingPlayer1->setActive(true);
    if (DancingPlayer2) DancingPlayer2->setActive(true);
    if (moveLeftright) {
        // Each dancer has its own side flag, a member because the tween's handler keeps a
        // reference to it between legs.
        MoveLeftRight(DancingPlayer1, isLeft1, 1);
        MoveLeftRight(DancingPlayer2, isLeft2, -1);
    } else {
        MoveInCircle();
    }
}

void CrowdOnCourtManager::chooseDancers() {
    const std::vector<engine::Ref<engine::GameObject>>* pair = nullptr;
    switch (engine().store().getInt(SavedKeys::CurrentEnvironmentCounter, 0)) {
        case 0:
            pair = &Env1Charachter;
            break;
        case 1:
            pair = &BeachCharachter;
            break;
        case 2:
            pair = &IceCharachter;
            break;
        case 3:
            pair = &ParkCharachter;
            break;
        default:
            return;  // the scene's own dancers
    }
    // Each place is replaced only if the list has an entry for it; a shorter list leaves the
    // scene's dancer there.
    if (pair->size() > 0) DancingPlayer1 = (*pair)[0];
    if (pair->size() > 1) DancingPlayer2 = (*pair)[1];
}

// Side to side about the first basket; the second dancer mirrors the first (sign -1).
void CrowdOnCourtManager::MoveLeftRight(engine::Ref<engine::GameObject> dancer, bool& left, float sign) {
    // Checked again on every leg, so the chain of tweens ends here once the dancer or the basket
    // is gone.
    if (!dancer || BASKETS.empty() || !BASKETS.front()) return;
    const float centre = BASKETS.front()->transform().localPosition().x;
    // With the basket at 4, the first dancer goes to 5, then 3, and so on, while the second goes
    // to 3, then 5.
    endValue = centre + (left ? -sign : sign);
    engine::Tween::moveX(dancer->transform(), endValue, MoveLRDuration).onComplete([this, dancer, &left, sign] {
        left = !left;
        MoveLeftRight(dancer, left, sign);
    });
}

// Moves the first dancer alone, from point to point in child order.
void CrowdOnCourtManager::MoveInCircle() {
    if (!DancingPlayer1 || CyrcleChildren.empty()) return;
    auto& t = DancingPlayer1->transform();
    const auto& point = CyrcleChildren[static_cast<std::size_t>(cyrclePathCont)];
    if (!point) return;
    // Only x and z come from the point; the dancer keeps its own height.
    const engine::Vec3 to(point->position().x, t.position().y, point->position().z);
    engine::Tween::move(t, to, MoveLRDuration).onComplete([this] {
        // Wraps to the first point after the last: with four points, 3 is followed by 0.
        cyrclePathCont = (cyrclePathCont + 1) % static_cast<int>(CyrcleChildren.size());
        engine::Debug::log("cyrclePathCont " + std::to_string(cyrclePathCont));
        engine::Debug::log("CyrcleChildren.Count " + std::to_string(CyrcleChildren.size()));
        MoveInCircle();
    });
}
