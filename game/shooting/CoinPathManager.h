#pragma once
#include <string_view>
#include <vector>

#include "engine/content/Prefab.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/shooting/LaunchData.h"

namespace engine {
class GameObject;
class LineRenderer;
}  // namespace engine

// Lays a trail of coins along the ideal arcs of a level: from the launch spot to the target, or
// through the level's jump rings and racket pivots, in the levels of its two lists. The arcs are
// the aimed throw's, so a throw along the trail collects it.
class CoinPathManager : public engine::Component {
public:
    using LaunchData = ::LaunchData;

    engine::Ref<engine::Transform> StartPosition_Target;
    engine::Ref<engine::Transform> InterMediatePositions;
    engine::Ref<engine::Transform> EndPosition_Target;
    engine::Ref<engine::LineRenderer> lineRenderer;
    engine::Prefab CoinPrefap;
    engine::Ref<engine::Transform> coinContainer;
    int NumberOfInstantiatedCoins = 10;
    float h = 25;
    float gravity = -18;
    int resolution = 30;

private:
    bool forOnce = true;

public:
    std::vector<int> ShowInLevel_NoRackets;
    std::vector<int> ShowInLevel_WithRackets;
    std::vector<engine::Vec3> positions;

    void start() override;

    void DistanceBetweenBallAndTarget(const engine::Vec3& startPosition, const engine::Vec3& endPosition);
    static float MinMaxFormula(float val, float minA, float maxA, float new_minA, float new_maxA);
    engine::LineRenderer* UsedLineRenderer() const;
    // One arc from start to end into the line renderer.
    void DrawPathAndInstantiateCoins(const engine::Vec3& startPosition, const engine::Vec3& endPosition);
    // Coins along the arc in the line renderer: a third of the budget on an arc to a ring or a
    // pivot, all of it on a full path, half of it otherwise.
    void InstantiateCoinsAlongCurvedLine(bool IntermedioatePath, bool isFullPath);

    // The indices of the arc's points that get a coin, for n points and c coins.
    static std::vector<int> CoinPoints(int n, int c);
    bool TrailLaid() const { return !forOnce; }

private:
    void LayStraightTrail();
    void LayTrailThroughRackets();
    // The object the trail ends at: the basket's marker (its basket's catch area grows when
    // `widen`), else the breakable target; none when the level has neither.
    engine::GameObject* FindTarget(bool widen) const;
    // Puts the trail's end on the target and the line on the launch spot; false without a target.
    bool AimAtTarget(bool widen);
    // Arcs from the launch spot through every object of `tag`, the last of which becomes the
    // intermediate spot; how many there were.
    int ChainThrough(std::string_view tag);
};
