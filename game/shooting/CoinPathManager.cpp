/*
 * Lays a trail of coins along ballistic arcs to the level's target, at start-up and only on listed
 * levels. The line renderer is the working buffer: DrawPathAndInstantiateCoins overwrites it with
 * one arc, and InstantiateCoinsAlongCurvedLine then reads it back and creates the coins, so the
 * two must be called in that order for every arc. A straight trail is one arc; a racket trail
 * first chains arcs through rings and pivots, passing the last stop on in InterMediatePositions.
 */
#include "game/shooting/CoinPathManager.h"

#include <optional>
#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/store/Store.h"
#include "game/core/SavedKeys.h"
#include "game/core/Tags.h"
#include "game/shooting/NewBallController2.h"

LOBSHOT_REGISTER(CoinPathManager, "CoinPathManager")
    .field("StartPosition_Target", &CoinPathManager::StartPosition_Target)
    .field("InterMediatePositions", &CoinPathManager::InterMediatePositions)
    .field("EndPosition_Target", &CoinPathManager::EndPosition_Target)
    .field("lineRenderer", &CoinPathManager::lineRenderer)
    .field("CoinPrefap", &CoinPathManager::CoinPrefap)
    .field("coinContainer", &CoinPathManager::coinContainer)
    .field("NumberOfInstantiatedCoins", &CoinPathManager::NumberOfInstantiatedCoins)
    .field("gravity", &CoinPathManager::gravity)
    .field("resolution", &CoinPathManager::resolution)
    .field("ShowInLevel_NoRackets", &CoinPathManager::ShowInLevel_NoRackets)
    .field("ShowInLevel_WithRackets", &CoinPathManager::ShowInLevel_WithRackets)
    .check([](const CoinPathManager& m) -> std::string {
        if (!m.StartPosition_Target || !m.EndPosition_Target || !m.lineRenderer)
            return "a trail needs StartPosition_Target, EndPosition_Target and lineRenderer";
        if (!m.CoinPrefap) return "CoinPrefap: a trail needs its coin template";
        // Every arc's coin step (points / coins) must be at least 1.
        if (m.NumberOfInstantiatedCoins < 3)
            return "NumberOfInstantiatedCoins: at least 3 coins an arc, got " + std::to_string(m.NumberOfInstantiatedCoins);
        if (m.resolution + 1 < m.NumberOfInstantiatedCoins) return "resolution: an arc needs at least as many points as coins";
        if (m.gravity >= 0) return "gravity: must pull down (negative)";
        return "";
    });

namespace {
// The coins' fixed turn, normalised.
const engine::Quat kCoinRotation = glm::normalize(engine::Quat(5, 0, 90, 90));
}  // namespace

float CoinPathManager::MinMaxFormula(float val, float minA, float maxA, float new_minA, float new_maxA) {
    return NewBallController2::MinMaxFormula(val, minA, maxA, new_minA, new_maxA);
}

void CoinPathManager::DistanceBetweenBallAndTarget(const engine::Vec3& startPosition, const engine::Vec3& endPosition) {
    // Must run before the launch data is computed, which takes h as an input.
    h = LaunchData::apexFor(glm::distance(startPosition, endPosition));
}

engine::LineRenderer* CoinPathManager::UsedLineRenderer() const { return lineRenderer.get(); }

// Replaces the line's points with one arc and creates no coins itself. arc stays empty when no
// launch data came out; the line then holds just the start point, for which CoinPoints returns no
// index, so that arc gets no coins.
void CoinPathManager::DrawPathAndInstantiateCoins(const engine::Vec3& startPosition, const engine::Vec3& endPosition) {
    engine::guard("draw path ", [&] { DistanceBetweenBallAndTarget(startPosition, endPosition); });
    std::optional<LaunchData> arc;
    engine::guard("draw path ", [&] { arc.emplace(LaunchData::between(startPosition, endPosition, gravity, h)); });
    engine::guard("draw path ", [&] {
        auto& points = lineRenderer->positions;
        points.assign(1, startPosition);
        if (arc) LaunchData::appendArc(points, startPosition, arc->initialVelocity, gravity, arc->timeToTarget, resolution);
    });
}

// Picks which of the n line points get a coin, about c of them. With n = 31 and c = 10 the step is
// 3 and the result is 0, 1, 3, 6 and so on up to 27: eleven coins, because point 1 is added and
// the last point, 30, is left out.
std::vector<int> CoinPathManager::CoinPoints(int n, int c) {
    std::vector<int> at;
    // Testing c first avoids a division by zero; fewer points than coins would give a step of 0,
    // which j % step could not take.
    if (c <= 0 || n / c < 1) return at;
    const int step = n / c;
    for (int j = 0; j < n; ++j)
        if (j == 1 || (j % step == 0 && j != n - 1)) at.push_back(j);
    return at;
}

void CoinPathManager::InstantiateCoinsAlongCurvedLine(bool IntermedioatePath, bool isFullPath) {
    positions = lineRenderer->getPositions();
    const int n = static_cast<int>(positions.size());
    // Shares of the authored count: with 30, an intermediate arc uses 10, a full single arc 30 and
    // the closing arc after rings or pivots 15. The minimum of 3 keeps the smallest share at 1.
    const int c = IntermedioatePath ? NumberOfInstantiatedCoins / 3
                  : isFullPath      ? NumberOfInstantiatedCoins
                                    : NumberOfInstantiatedCoins / 2;
    engine::Transform* parent = coinContainer ? coinContainer.get() : &transform();
    for (int j : CoinPoints(n, c)) engine().instantiate(CoinPrefap, positions[static_cast<std::size_t>(j)], kCoinRotation, parent);
}

engine::GameObject* CoinPathManager::FindTarget(bool widen) const {
    if (auto* target = engine().findWithTag(Tags::TargetInBasket)) {
        auto* parent = target->transform().parent();
        auto* box = parent ? parent->gameObject().getComponent<engine::BoxCollider>() : nullptr;
        // Multiplies the current size, so a (1, 1, 1) box becomes (2, 2.5, 2) and a second
        // widening would grow it again. Only the straight trail asks for it.
        if (widen && box) box->setSize(box->size() * engine::Vec3(2, 2.5f, 2));
        return target;
    }
    return engine().findWithTag(Tags::BreakableTarget);
}

void CoinPathManager::start() {
    const int level = engine().store().getInt(SavedKeys::Level, 1);
    engine::Debug::log("ShowInLevel_NoRackets length " + std::to_string(ShowInLevel_NoRackets.size()));
    for (std::size_t i = 0; i < ShowInLevel_NoRackets.size(); ++i) {
        // forOnce is shared by both loops, so a level repeated in a list or named in both gets no
        // second trail; the straight list wins because it is read first.
        if (level != ShowInLevel_NoRackets[i] || !forOnce) continue;
        engine::Debug::log("ShowInLevel_NoRackets[i] " + std::to_string(i) + " // " + std::to_string(ShowInLevel_NoRackets[i]));
        forOnce = false;
        LayStraightTrail();
    }
    engine::Debug::log("ShowInLevel_WithRackets length " + std::to_string(ShowInLevel_WithRackets.size()));
    for (std::size_t i = 0; i < ShowInLevel_WithRackets.size(); ++i) {
        if (level != ShowInLevel_WithRackets[i] || !forOnce) continue;
        engine::Debug::log("ShowInLevel_WithRackets[i] " + std::to_string(i) + " " + std::to_string(ShowInLevel_WithRackets[i]));
        forOnce = false;
        LayTrailThroughRackets();
    }
}

bool CoinPathManager::AimAtTarget(bool widen) {
    auto* target = FindTarget(widen);
    if (!target) {
        engine::Debug::logWarning("coin trail: the level has no basket marker or breakable target to lead to");
        return false;
    }
    EndPosition_Target->setPosition(target->transform().position());
    lineRenderer->transform().setPosition(StartPosition_Target->position());
    return true;
}

void CoinPathManager::LayStraightTrail() {
    if (!AimAtTarget(true)) return;
    DrawPathAndInstantiateCoins(StartPosition_Target->position(), EndPosition_Target->position());
    InstantiateCoinsAlongCurvedLine(false, true);
}

// Lays one arc per tagged object, in the order the engine returns them, each starting where the
// one before ended. InterMediatePositions is left on the final object, or untouched when there is
// none; the returned count tells the caller which.
int CoinPathManager::ChainThrough(std::string_view tag) {
    auto objects = engine().findObjectsWithTag(tag);
    engine::Vec3 from = StartPosition_Target->position();
    for (auto* o : objects) {
        const engine::Vec3 to = o->transform().position();
        DrawPathAndInstantiateCoins(from, to);
        InstantiateCoinsAlongCurvedLine(true, false);
        from = to;
        InterMediatePositions = &o->transform();
    }
    return static_cast<int>(objects.size());
}

void CoinPathManager::LayTrailThroughRackets() {
    if (!AimAtTarget(false)) return;
    const int rings = ChainThrough(Tags::RingJumber);
    // Pivots come second, so with both kinds present the closing arc starts at the last pivot.
    const int pivots = ChainThrough(Tags::RacketPivot);
    engine::Debug::log("raket length " + std::to_string(pivots));
    // Without rings or pivots the last arc starts where the level says, or at the launch spot.
    const engine::Transform& from = InterMediatePositions ? *InterMediatePositions : *StartPosition_Target;
    engine::Debug::log("InterMediatePositions " + from.gameObject().name());
    DrawPathAndInstantiateCoins(from.position(), EndPosition_Target->position());
    InstantiateCoinsAlongCurvedLine(false, !rings && !pivots);
}
